#pragma once

#include "attendance/TimesReview.h"
#include "shell/framework/WorkingWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace ketora {

// "Review /Edit Times": one child's or employee's month of clock times as a table of days
// with IN/OUT pairs, where a time is typed, changed or cleared in its cell. Each change is
// stored at once through the times engine and the month is listed again, so the table always
// shows what is stored. A day with more than eight pairs shows them in further columns.
class TimesReviewEdit : public WorkingWindow {
    Q_OBJECT

public:
    TimesReviewEdit(Session &session, Prompter &prompter, WindowManager &windows,
                    const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 1010; }

private:
    // Children or employees, as the Clients/Employees option says.
    Person shownKind() const;
    PersonId person() const;
    QDate shownMonth() const;
    void chooseKind();
    void fillPeople();
    // Lists the family's children (choosing `child`, else the first) or the employee's times.
    void personChosen(std::optional<qint64> child);
    void listTimes();
    void cellChanged(QTableWidgetItem *item);
    void applyCell(int row, int column, const QString &oldText, const QString &newText);
    void cellClicked(int row, int column);
    void showDetails();
    void print();
    void search(const QString &text);

    QRadioButton *m_clients = nullptr;
    QRadioButton *m_employees = nullptr;
    QLineEdit *m_search = nullptr;
    QListWidget *m_people = nullptr;
    QLabel *m_childrenLabel = nullptr;
    QListWidget *m_children = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_morePairs = nullptr;
    QPushButton *m_details = nullptr;
    bool m_filling = false;   // lists are being filled: no listing until they are
};

} // namespace ketora
