#pragma once

#include "shell/framework/EditingWindow.h"

class QListWidget;

namespace ketora {

// "Setup Programs/Classrooms": the center's programs and classrooms, each added and edited in
// its own small window and deleted after a question. The list last clicked is the one "&Edit"
// and "&Delete" work on. During the first-run wizard, leaving moves the wizard on to the rates.
class Classrooms : public WorkingWindow {
    Q_OBJECT

public:
    Classrooms(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);
    int helpTopic() const override { return 396; }

    static QString deleteQuestion(const QString &item);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum List { ClassroomList = 0, ProgramList = 1 };
    void reload();
    void choose(List list);
    void openEntry(List list, bool edit);
    void deleteChosen();

    QListWidget *m_lists[2] = {};
    List m_current = ClassroomList;
};

// "Add New Classroom" / "Edit Classroom" (an edit names the classroom by its number in the
// request) and "Add New Program" / "Edit Program".
class AddClassRoom : public EditingWindow {
    Q_OBJECT

public:
    AddClassRoom(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    QLineEdit *m_boxes[3] = {};
};

class AddProgram : public EditingWindow {
    Q_OBJECT

public:
    AddProgram(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    QLineEdit *m_name = nullptr;
};

} // namespace ketora
