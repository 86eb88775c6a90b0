#pragma once

#include "scheduling/RosterPrinting.h"
#include "shell/framework/WorkingWindow.h"

#include <QSet>

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace ketora {

// "Select/Deselect Rosters": one window for several callers, told by the request's purpose
// what its list holds and what "&Ok" does:
// - "Children" (from the roster names, the roster in recordId): every active child, those on
//   the roster selected; "&Ok" puts the chosen children on the roster. A child already on
//   it cannot be taken off here (that is done from the child's own roster list).
// - "Rosters" (from the family window, the child in childId): the rosters, the child's
//   selected; "&Ok" stores the child's rosters as chosen.
// - "Rosters to clock": the rosters; "&Ok" opens the clocking window on the chosen ones.
// - a report layout of the Reports menu ("Classes.rpt", "Birthday.rpt", ...): the
//   classrooms, programs or rosters the report is printed for, and its dates; "&Ok" shows
//   the report.
class EditRosters : public WorkingWindow {
    Q_OBJECT

public:
    enum class Mode { Children, ChildRosters, Clocking, Printing };

    EditRosters(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

private:
    void fillList();
    void buildDates(rosterprinting::Dates dates);
    void keepSavedChildren(QListWidgetItem *item);
    QList<qint64> chosenIds() const;
    void accept();
    void addChildren();
    void storeChildRosters();
    void openClocking();
    void print();

    Mode m_mode = Mode::Printing;
    rosterprinting::PrintMode m_print;
    QSet<qint64> m_saved;   // the list's entries stored as chosen when the window opened

    QLabel *m_heading = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QCheckBox *m_includeYear = nullptr;
};

} // namespace ketora
