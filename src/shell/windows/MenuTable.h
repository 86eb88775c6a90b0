#pragma once

#include "base/UserAccess.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ketora {

class Commands;

// Whom a report is about. Reports about families or children move the Lists window off its
// employee tab before they run.
enum class ReportAudience { Families, Employees, Others };

// The title a report request carries.
enum class ReportTitle {
    None,
    SemimonthlyWhenOn,     // "Semimonthly" when biweekly rates are semimonthly, else none
    SemimonthlyOrBiweekly, // "Semimonthly" or "Biweekly"
};

// How the records of a report are chosen before the viewer shows it: not at all, or in one of
// the report option dialogs, the roster window, or a computation that asks its own questions.
enum class ReportChoice {
    Viewer,       // the viewer opens at once, with no selection
    Options,      // ReportOptions: status, dates, families
    PersonList,   // ByClientReportOptions2: families, children or employees
    ClientReport, // ByClientReportOptions: persons and dates
    Period,       // WeeklyReportOptions: a period, the layout chosen by it
    Roster,       // EditRosters: classes, programs or rosters
    Computed,     // the aged receivables, computed before they are shown
};

// A report command of the Reports menu: its layout file (empty when the period dialog chooses
// it), the caption the user sees, how its records are chosen, and what the command sets before
// the report runs.
struct ReportCommand {
    QString file;
    QString caption;
    ReportAudience audience = ReportAudience::Families;
    QString windowRequest;
    ReportTitle title = ReportTitle::None;
    ReportChoice choice = ReportChoice::Options;
};

// How the records of a layout of the Reports menu are chosen.
ReportChoice reportChoice(const QString &file);

// One entry of the menu bar: where it stands (the captions from the menu bar down, joined by
// " > ", "&Daily > Timeclock Options > Client Times"), its objectName and what it does.
struct MenuEntry {
    QString path;
    QString name;
    std::function<void(Commands &)> run;
    // What the user mode must allow for the entry to be enabled and to run; none for an entry
    // open to every mode.
    std::optional<Action> needs;

    QStringList captions() const { return path.split(QStringLiteral(" > ")); }
};

// Every entry of the menu bar, in menu order.
const QList<MenuEntry> &menuEntries();

// The objectName a menu or entry gets from its place when none is given: "mnu" followed by
// the words of its captions below the menu bar, each word capitalised, with everything but
// letters and digits left out ("&Reports > Ledger Reports > Current Balances" gives
// "mnuLedgerReportsCurrentBalances"; a menu of the bar is named by its own caption,
// "&Daily" gives "mnuDaily").
QString menuObjectName(const QStringList &captions);

} // namespace ketora
