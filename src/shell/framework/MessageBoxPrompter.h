#pragma once

#include "shell/framework/Prompter.h"

#include <QPointer>
#include <QWidget>

namespace ketora {

// The prompter of the running program: each message is a QMessageBox over the frame, with
// the arrow pointer shown while it waits even when a long step had the hourglass up.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr) : m_parent(parent) {}

    void setParent(QWidget *parent) { m_parent = parent; }

    Answer show(Icon icon, const QString &title, const QString &text,
                Buttons buttons = Buttons::Ok) override;
    std::optional<QString> askPassword(const QString &text, const QString &title) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace ketora
