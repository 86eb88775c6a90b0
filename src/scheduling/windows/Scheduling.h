#pragma once

#include "scheduling/ScheduleEditor.h"
#include "shell/framework/WorkingWindow.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace ketora {

class DayView;
class TimeBox;

// "Schedule Children" / "Schedule Employees": the scheduled days of the year of one child or
// employee, a month at a time, and the time blocks of one open day in the day view. The rules
// (storing, the open day, closed weekdays) are ScheduleEditor's; this window shows them and
// asks the questions.
class Scheduling : public WorkingWindow {
    Q_OBJECT

public:
    Scheduling(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);
    ~Scheduling() override;
    int helpTopic() const override { return m_person.isEmployee() ? 920 : 398; }

    static QString deleteTaskQuestion();
    static QString resetQuestion(const QString &monthName);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs a step of the editor, showing a store failure with its own text.
    void fillPeople();
    void showFamily();
    void choosePerson(std::optional<qint64> person);
    void chooseMonth(int index);
    void showMonth();
    void clickDay(int day);
    void openDayByNumber(int day);
    void showOpenDay();
    void addBlock();
    void addBlockAt(QTime start);
    void deleteBlock();
    void copySchedule();
    void resetSchedule();
    void searchPeople();
    void showSelectedTimes(int index);
    void clearTimes();

    Person m_person;
    std::unique_ptr<ScheduleEditor> m_editor;
    QLineEdit *m_search = nullptr;
    QListWidget *m_people = nullptr;
    QGroupBox *m_childFrame = nullptr;
    QListWidget *m_children = nullptr;
    QComboBox *m_month = nullptr;
    std::array<QCheckBox *, 31> m_dayBoxes{};
    std::array<QToolButton *, 31> m_dayNumbers{};
    QGroupBox *m_dayFrame = nullptr;
    QComboBox *m_slot = nullptr;
    DayView *m_dayView = nullptr;
    TimeBox *m_start = nullptr;
    TimeBox *m_end = nullptr;
    QPushButton *m_copy = nullptr;
};

} // namespace ketora
