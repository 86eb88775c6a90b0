#pragma once

#include "records/Activation.h"
#include "shell/framework/WorkingWindow.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ketora {

// The activation window `Activate`: deactivates or activates families, children or
// employees, and, as "Waiting list", gives waiting children a priority and takes them in.
// The mode is the request's purpose ("Activate", "De-Activate", "Priority"). The Lists window
// is closed while it works and shown again, rebuilt, when it closes.
class Activate : public WorkingWindow {
    Q_OBJECT

public:
    Activate(Session &session, Prompter &prompter, WindowManager &windows,
             const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override;
    ActivationMode mode() const { return m_mode; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ActivationSubject subject() const;
    void fillList();
    void confirm();
    void activateWaitingChild();
    void showPriority();
    void storePriority(int index);
    void editFamily();
    void showListsWindow();
    QList<qint64> selectedIds() const;

    ActivationMode m_mode;
    QLabel *m_heading = nullptr;
    QRadioButton *m_clients = nullptr;
    QRadioButton *m_children = nullptr;
    QListWidget *m_list = nullptr;
    QComboBox *m_priority = nullptr;
    QPushButton *m_edit = nullptr;
    // Set when the window hands the work on to the family window, which opens it again.
    bool m_handedOver = false;
};

} // namespace ketora
