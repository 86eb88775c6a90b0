#pragma once

#include "records/TimeclockNotes.h"
#include "shell/framework/WorkingWindow.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace ketora {

// "Notes to Clients": the notes the time clock shows families or employees when they clock
// in. One note can be sent to many at once, chosen by name, classroom or program; an existing
// note is edited one person at a time.
class ClientNotes : public WorkingWindow {
    Q_OBJECT

public:
    enum Action { AddNote = 0, EditNote = 1, ClearNote = 2 };

    ClientNotes(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 472; }
    static QString onlyOneMessage() { return QStringLiteral("Please select only one person for editing."); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Families' notes (children) or employees', as the option says.
    Person shownKind() const;
    TimeclockNotes engine() const;
    Action action() const;
    QList<qint64> selectedIds() const;
    void chooseOwners();
    void fillNames();
    void chooseAction();
    void chooseGroupKind();
    void selectGroups();
    void selectAll();
    void selectNone();
    void nameSelectionChanged();
    void saveEditedNote(const QString &title);
    void restartNote();
    void finish();

    QRadioButton *m_clients = nullptr;
    QRadioButton *m_employees = nullptr;
    QRadioButton *m_classrooms = nullptr;
    QRadioButton *m_programs = nullptr;
    QListWidget *m_names = nullptr;
    QListWidget *m_groups = nullptr;
    QComboBox *m_action = nullptr;
    QPlainTextEdit *m_text = nullptr;
    // The one person whose note is being edited, and the note as loaded.
    std::optional<qint64> m_editing;
    QString m_loaded;
};

} // namespace ketora
