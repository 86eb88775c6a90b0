#pragma once

#include "shell/framework/EditingWindow.h"

class QRadioButton;

namespace ketora {

// The child tuition window "Child Tuition ": the tuition amount of the child the request
// names and its discount, as a percentage or in dollars. Opened without a child it says so
// and closes, storing nothing.
class ChildTuition : public EditingWindow {
    Q_OBJECT

public:
    ChildTuition(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 380; }

protected:
    bool save() override;

private:
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_discount = nullptr;
    QRadioButton *m_percent = nullptr;
    QRadioButton *m_dollars = nullptr;
    qint64 m_childId = 0;
};

} // namespace ketora
