#pragma once

#include "scheduling/windows/SchedulingWindowSupport.h"
#include "shell/framework/EditingWindow.h"

class QListWidget;
class QRadioButton;

namespace ketora {

// "Drops and Adds Reasons": the reasons for enrolments ("Adds") and withdrawals ("Drops"),
// added, edited and deleted. The list last clicked is the one "&Edit" and "&Delete" work on;
// with nothing selected they do nothing.
class DropAdd : public WorkingWindow {
    Q_OBJECT

public:
    DropAdd(Session &session, Prompter &prompter, WindowManager &windows,
            const WindowRequest &request = {}, QWidget *parent = nullptr);
    int helpTopic() const override { return 397; }

private:
    void reload();
    void choose(dropadd::ReasonList list);
    void editChosen();
    void deleteChosen();

    QListWidget *m_lists[2] = {};
    dropadd::ReasonList m_current = dropadd::ReasonList::Adds;
};

// "Add Reason" (`AddDropAddReason`, with the choice of list) and "Edit Reason"
// (`EditDropAddReason`, told the reason it changes through ReasonEditorApi).
class DropAddReason : public EditingWindow, public ReasonEditorApi {
    Q_OBJECT

public:
    DropAddReason(const QString &name, Session &session, Prompter &prompter, WindowManager &windows,
                  const WindowRequest &request = {}, QWidget *parent = nullptr);

    void editReason(dropadd::ReasonList list, const QString &reason) override;

protected:
    bool save() override;

private:
    QRadioButton *m_options[2] = {};
    QLineEdit *m_reason = nullptr;
    std::optional<QString> m_editing;
    dropadd::ReasonList m_list = dropadd::ReasonList::Adds;
};

} // namespace ketora
