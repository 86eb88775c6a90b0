/*
 * Builds the program's menu table: one MenuEntry per command, each with its path of captions
 * joined by " > ", an object name, a function that runs the command through Commands, and the
 * user-mode Action it needs, if any. The add functions append entries in menu order, each into the
 * same list. Report entries go through addReports, which wraps a file, caption, audience, request
 * and title into a ReportCommand and classifies the file with reportChoice. buildMenuEntries then
 * fills every empty name from the captions and sets each entry's needs from limitOf. menuEntries
 * builds the list once and hands out the same list from then on.
 */
#include "shell/windows/MenuTable.h"

#include "attendance/windows/AttendanceWindowNames.h"
#include "billing/windows/BillingWindowNames.h"
#include "employees/windows/EmployeesWindowNames.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "records/windows/RecordsWindowNames.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/framework/Session.h"
#include "shell/windows/Commands.h"
#include "shell/framework/WorkingWindow.h"
#include "shell/windows/ShellWindowNames.h"

#include <QHash>
#include <QRegularExpression>

#include <initializer_list>

namespace ketora {

// Makes a name from captions: "mnu" followed by each word of every caption after the first, each
// word's first letter upper-cased and the rest kept. For example {"&Reports", "Database Reports",
// "Immunization Notices"} gives "mnuDatabaseReportsImmunizationNotices".
QString menuObjectName(const QStringList &captions)
{
    // The first caption is the top menu and is dropped. A single caption is kept as it is, so a
    // one-caption path still gives more than the bare "mnu".
    const QStringList below = captions.size() > 1 ? captions.mid(1) : captions;
    QString name = QStringLiteral("mnu");
    // Taken by value, so removing characters changes only this copy and not the caller's list.
    for (QString caption : below) {
        // "What's New" is one word pair, not "What S New".
        caption.remove(QLatin1Char('&')).remove(QLatin1Char('\''));
        // Any run of characters other than ASCII letters and digits splits words, and empty pieces
        // are skipped. So "Clocking/Bus Rosters" gives "ClockingBusRosters", and doubled or
        // trailing spaces such as "Timesheets  by Child" or "Past Closing " add nothing to the
        // name.
        for (const QString &word : caption.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                                 Qt::SkipEmptyParts))
            name += word.left(1).toUpper() + word.mid(1);
    }
    return name;
}

// Says how a report file is run, matching the name without regard to case. A file in none of the
// groups gets ReportChoice::Options.
ReportChoice reportChoice(const QString &file)
{
    // The table is a function-local static, so it is built only on the first call and then shared
    // by every later call.
    static const QHash<QString, ReportChoice> choices = [] {
        QHash<QString, ReportChoice> table;
        // Keys are stored lower-cased so that the lookup below can lower-case its argument and
        // match. A name passed to add a second time would replace the choice it got earlier.
        const auto add = [&table](ReportChoice choice, std::initializer_list<const char *> files) {
            for (const char *name : files)
                table.insert(QString::fromLatin1(name).toLower(), choice);
        };
        // The twelve rate files listed here are the same names addRateAndSpecialtyReports
        // composes, so every rate report gets Viewer.
        add(ReportChoice::Viewer, {"Sponsormst.rpt", "Waiting.rpt", "WContact.rpt", "EmployeeBirthday.rpt",
                                   "ratehourly.rpt", "ratedaily.rpt", "rateweekly.rpt", "ratebiweekly.rpt",
                                   "ratemonthly.rpt", "rateprogressive.rpt", "ratesubhourly.rpt", "ratesubdaily.rpt",
                                   "ratesubweekly.rpt", "ratesubbiweekly.rpt", "ratesubmonthly.rpt",
                                   "ratesubprogressive.rpt", "Cafacility.rpt"});
        add(ReportChoice::Roster, {"AnniversaryMedicalExam.rpt", "Anniversary.rpt", "Birthday.rpt", "Classes.rpt",
                                   "DiaperLog.rpt", "FieldTrips.rpt", "ClassInfoRoster.rpt", "Rosters.rpt",
                                   "RostersMulti.rpt", "Programs.rpt", "AMailbyClass.rpt", "AMailbyProgram.rpt",
                                   "Sign.rpt"});
        add(ReportChoice::PersonList, {"Immune.rpt", "EmpImmune.rpt", "EmpOrientation.rpt", "checkauth1.rpt",
                                       "creditauth1.rpt"});
        add(ReportChoice::ClientReport, {"VacationDates.rpt", "VacationSum.rpt", "EmpCorrectTimes.rpt",
                                         "PayReport.rpt", "Emptimes.rpt", "Emptimes1.rpt", "Emptimesrpt.rpt",
                                         "EmpPaytimes.rpt", "SchedCountbyEmp.rpt", "ScheduledEmpHours.rpt",
                                         "VacationDatesEmp.rpt", "Receipt.rpt", "Recrpt.rpt", "Absent.rpt",
                                         "AbsentDays.rpt", "CurrTime.rpt", "ClassCount.rpt", "ClassCountbyDate.rpt",
                                         "CorrectTimes.rpt", "AttendCountByClass.rpt", "AttendCountByProgram.rpt",
                                         "AttendCount.rpt", "Timerpt.rpt", "Subrpt.rpt", "Timerpt1.rpt",
                                         "SchedCountbyClass.rpt", "ScheduledHours.rpt", "Statement.rpt",
                                         "SecDepReceipt.rpt", "AZSubSum.rpt", "AzTime.rpt", "CaNonSubSum.rpt",
                                         "CaSubSum.rpt", "CaTime.rpt", "OkTime.rpt"});
        add(ReportChoice::Period, {"", "MonthlyIncome.rpt", "MonthlyIncomeSummary.rpt"});
        add(ReportChoice::Computed, {"AgedRec.rpt"});
        return table;
    }();
    // For example "CLASSES.RPT" is lowered to "classes.rpt" and gives Roster, while "Deposit.rpt"
    // is in no group and gives Options.
    return choices.value(file.toLower(), ReportChoice::Options);
}

namespace {

using Run = void (*)(Commands &);

// Builds an entry with no needs yet. A null name becomes a null QString, and buildMenuEntries
// later derives the entry's name from its captions.
MenuEntry command(const char *path, const char *name, Run run)
{
    return MenuEntry{QString::fromLatin1(path), QString::fromLatin1(name), run, std::nullopt};
}

// A row of a group of report entries that share the start of their path.
struct ReportRow {
    // The last caption of the entry; addReports puts it after the group's shared path.
    const char *leaf;
    // The report file; it also decides the entry's ReportChoice through reportChoice.
    const char *file;
    const char *caption;
    // A row left at nullptr gets its name from menuObjectName in buildMenuEntries.
    const char *name = nullptr; // when the rule's name is not the entry's name
    ReportAudience audience = ReportAudience::Families;
    // Passed on as the ReportCommand's request string. Rows that set it, or the title, must also
    // spell out name and audience, because the braces fill members in order.
    const char *windowRequest = "";
    ReportTitle title = ReportTitle::None;
};

// Appends one report entry per row, in row order, each under the path `under`. Groups that share a
// path are split into several calls so that command entries can sit between them in menu order.
void addReports(QList<MenuEntry> &entries, const char *under, std::initializer_list<ReportRow> rows)
{
    for (const ReportRow &row : rows) {
        const QString path = QString::fromLatin1(under) + QLatin1String(" > ")
            + QString::fromLatin1(row.leaf);
        // The choice is computed here once per entry from the row's file, not when the report
        // runs.
        const ReportCommand report{QString::fromLatin1(row.file), QString::fromLatin1(row.caption),
                                   row.audience, QString::fromLatin1(row.windowRequest),
                                   row.title, reportChoice(QString::fromLatin1(row.file))};
        // The lambda captures the ReportCommand by copy, so the entry keeps its own report after
        // the row list is gone.
        entries.append(MenuEntry{path, row.name ? QString::fromLatin1(row.name) : QString(),
                                 [report](Commands &commands) { commands.runReport(report); }, std::nullopt});
    }
}

// Short names for the audiences used in many rows below.
constexpr auto employees = ReportAudience::Employees;
constexpr auto others = ReportAudience::Others;

// Menu entries named explicitly, so buildMenuEntries keeps these names rather than deriving one.
void addDailyMenu(QList<MenuEntry> &e)
{
    e.append(command("&Daily > Timeclock Options > Client Times", "mnuTimeclock",
                     [](Commands &c) { c.openTimesReview(Person::child()); }));
    e.append(command("&Daily > Timeclock Options > Clocking/Bus Rosters", "mnuClockBusRosters",
                     [](Commands &c) { c.openClockingRosters(); }));
    e.append(command("&Daily > Timeclock Options > Employee Times", "mnuReviewEmpTimes",
                     [](Commands &c) { c.openTimesReview(Person::employee()); }));
    e.append(command("&Daily > Timeclock Options > Staff Ratios History", "mnuStaffRatioHistory",
                     [](Commands &c) { c.openWindow(window::StaffRatio); }));
    e.append(command("&Daily > Review Ledgers > Current Transactions", "mnuCurrentTrans",
                     [](Commands &c) { c.openWindow(window::LedgerReviewEdit); }));
    e.append(command("&Daily > Review Ledgers > Archived Transactions", "mnuArchivedTrans",
                     [](Commands &c) { c.openModalWindow(window::ReviewArchives); }));
    e.append(command("&Daily > Client Files", "mnuClientFiles",
                     [](Commands &c) { c.showClientLists(); }));
    e.append(command("&Daily > Employee Files", "mnuEmployeeFiles",
                     [](Commands &c) { c.showEmployeeLists(); }));
    e.append(command("&Daily > Backup KETORA", "mnuBackup", [](Commands &c) { c.openBackup(); }));
    e.append(command("&Daily > Login Admin/User", "mnuLogin", [](Commands &c) { c.login(); }));
    e.append(command("&Daily > Exit Ketora", "mnuExitKetora", [](Commands &c) { c.exitProgram(); }));
}

// The Billing menu's four commands. Bill Clients and AutoPay need Billing, Late Payment Fee needs
// LateFees and Automatic Credit/Debit needs AutoCreditDebit, all through limitOf.
void addBillingMenu(QList<MenuEntry> &e)
{
    e.append(command("&Billing > Bill Clients", "mnuBillingFrontEnd",
                     [](Commands &c) { c.openWindow(window::BillingFrontEnd); }));
    e.append(command("&Billing > Late Payment Fee", "mnuLateFee",
                     [](Commands &c) { c.openWindowKeepingOthers(window::LateFee); }));
    e.append(command("&Billing > AutoPay", "mnuAutoPay",
                     [](Commands &c) { c.openWindow(window::ReviewLedgers); }));
    e.append(command("&Billing > Automatic Credit/Debit", "mnuAutoCreditDebit",
                     [](Commands &c) { c.openWindow(window::AutoCreditDebit); }));
}

// Entries under Billing Rules and Center Information need CenterSetup through the limits on their
// parent path, not through their own paths.
void addSetupMenu(QList<MenuEntry> &e)
{
    e.append(command("&Setup > Programs/Classes", "mnuClassrooms",
                     [](Commands &c) { c.openWindow(window::Classrooms); }));
    e.append(command("&Setup > Parent Rates", "mnuParentRates",
                     [](Commands &c) { c.openRates(false); }));
    e.append(command("&Setup > Subsidy Rates", "mnuSubsidyRates",
                     [](Commands &c) { c.openRates(true); }));
    // The trailing space stays in the path. The entry still needs CenterSetup, because limitOf
    // matches it by the prefix "&Setup > Billing Rules > ".
    e.append(command("&Setup > Billing Rules > Past Closing ", "mnuPastClosing",
                     [](Commands &c) { c.openWindow(window::PastClosing); }));
    e.append(command("&Setup > Billing Rules > Generic Charges/Discounts", "mnuGenericDisc",
                     [](Commands &c) { c.openWindow(window::GenChrgAndDisc); }));
    e.append(command("&Setup > Billing Rules > Billing Statement Options", "mnuBillingStatement",
                     [](Commands &c) { c.openWindow(window::SheetOptions); }));
    e.append(command("&Setup > Billing Rules > Family Absent Rule", "mnuFamilyAbsent",
                     [](Commands &c) { c.openWindow(window::FamilyAbsent); }));
    e.append(command("&Setup > Billing Rules > Subsidy Options", "mnuSubOption",
                     [](Commands &c) { c.openWindow(window::SubOptions); }));
    e.append(command("&Setup > Billing Rules > Progressive Rate Options", "mnuMiscOptions",
                     [](Commands &c) { c.openWindow(window::ProgressiveOptions); }));
    e.append(command("&Setup > Center Information > Center Times", "mnuCenterTimes",
                     [](Commands &c) { c.openWindow(window::CenterTimes); }));
    e.append(command("&Setup > Center Information > Center Address", "mnuCenterAddress",
                     [](Commands &c) { c.openWindow(window::CenterInfo); }));
    e.append(command("&Setup > Center Information > Center Schedule", "mnuCenterSchedule",
                     [](Commands &c) { c.openWindow(window::Closed); }));
    e.append(command("&Setup > Drops/Adds", "mnuDropAdd",
                     [](Commands &c) { c.openWindow(window::DropAdd); }));
    e.append(command("&Setup > Chart of Accounts", "mnuChartofAccounts",
                     [](Commands &c) { c.openWindow(window::ChartofAccounts); }));
    e.append(command("&Setup > Create Bus Rosters", "mnuBusRosters",
                     [](Commands &c) { c.openWindow(window::MakeRosters); }));
    e.append(command("&Setup > Checklist Names > Health Checklist", "mnuHealthNames",
                     [](Commands &c) { c.openModalWindow(window::HealthSetup); }));
    e.append(command("&Setup > Checklist Names > Staff Orientation Checklist",
                     "mnuStaffCheckListNames", [](Commands &c) { c.openStaffChecklistSetup(); }));
    e.append(command("&Setup > Immunizations Due", "mnuImmunizationsDue",
                     [](Commands &c) { c.openWindow(window::ImmunizationSetup); }));
    e.append(command("&Setup > Group Children Changes", "mnuChangeChildren",
                     [](Commands &c) { c.openModalWindow(window::ChangeInfo); }));
    e.append(command("&Setup > Preferences", "mnuPreferences",
                     [](Commands &c) { c.openWindow(window::Preferences); }));
    e.append(command("&Setup > Register AutoPay", "mnuAutoPayReg",
                     [](Commands &c) { c.registerAutoPay(); }));
    e.append(command("&Setup > Passwords", "mnuPasswords",
                     [](Commands &c) { c.openWindow(window::Passwords); }));
}

// The entries the user modes limit, each with what it needs: an entry named here and every
// entry of a menu named here. The rest is open to every mode.
std::optional<Action> limitOf(const QString &path)
{
    // Built once on the first call. Paths must match the entries character for character,
    // including "&" and trailing spaces. "Wage Estimates " carries the same trailing space as its
    // entry's path.
    static const QList<QPair<const char *, Action>> limits = {
        {"&Daily > Timeclock Options > Client Times", Action::ClientTimes},
        {"&Daily > Timeclock Options > Employee Times", Action::EmployeeTimes},
        {"&Billing > Bill Clients", Action::Billing},
        {"&Billing > AutoPay", Action::Billing},
        {"&Billing > Late Payment Fee", Action::LateFees},
        {"&Billing > Automatic Credit/Debit", Action::AutoCreditDebit},
        {"&Setup > Programs/Classes", Action::CenterSetup},
        {"&Setup > Parent Rates", Action::CenterSetup},
        {"&Setup > Subsidy Rates", Action::CenterSetup},
        {"&Setup > Billing Rules", Action::CenterSetup},
        {"&Setup > Center Information", Action::CenterSetup},
        {"&Setup > Preferences", Action::CenterSetup},
        {"&Setup > Immunizations Due", Action::CenterSetup},
        {"&Setup > Group Children Changes", Action::GroupChildrenChanges},
        {"&Setup > Register AutoPay", Action::RegisterAutoPay},
        {"&Setup > Passwords", Action::ManagePasswords},
        {"&Reports > Financial Reports > Billing Statement", Action::FinancialReports},
        {"&Reports > Financial Reports > Billing Summary", Action::FinancialReports},
        {"&Reports > Financial Reports > Deposit Report", Action::FinancialReports},
        {"&Reports > Financial Reports > Financial Statement", Action::FinancialReports},
        {"&Reports > Financial Reports > Income Report", Action::FinancialReports},
        {"&Reports > Financial Reports > Subsidy Summary", Action::FinancialReports},
        {"&Reports > Employee Information > Wage Estimates ", Action::FinancialReports},
    };
    // A row applies to the exact path, or to any path below it; the " > " keeps "&Setup >
    // Passwords" from matching a path that merely begins with those letters. For example "&Setup >
    // Billing Rules > Subsidy Options" starts with "&Setup > Billing Rules > " and gets
    // CenterSetup. The first matching row is returned.
    for (const auto &[limited, action] : limits) {
        const QString entry = QString::fromLatin1(limited);
        if (path == entry || path.startsWith(entry + QLatin1String(" > ")))
            return action;
    }
    return std::nullopt;
}

// The same parent path is passed to addReports several times so that the groups and the
// Immunization Notices command keep their places in menu order.
void addClientAndDatabaseReports(QList<MenuEntry> &e)
{
    // The Parent row spells out its name and audience defaults only to reach its title,
    // SemimonthlyWhenOn.
    addReports(e, "&Reports > Client Information", {
        {"Parent", "Master1.rpt", "Parent Information Report", nullptr, ReportAudience::Families,
         "", ReportTitle::SemimonthlyWhenOn},
        {"Rate Assigments", "RateAssignments.rpt", "Parent Rate Assigments"},
        {"Sponsor", "Sponsormst.rpt", "Sponsor List"},
        {"Subsidy", "submas1.rpt", "Subsidy Information Report"},
    });
    addReports(e, "&Reports > Enrollment Information", {
        {"By Classroom", "ClassEnroll.rpt", "Enrollment by Classroom"},
        {"By Program", "Enroll.rpt", "Enrollment by Program"},
    });
    addReports(e, "&Reports > Database Reports > Anniversary Lists", {
        {"Medical Exam Dates", "AnniversaryMedicalExam.rpt", "Print Medical Exam Lists"},
        {"Start Dates", "Anniversary.rpt", "Print Anniversary Lists"},
    });
    addReports(e, "&Reports > Database Reports", {
        {"Birthday Lists", "Birthday.rpt", "Print Birthday Lists"},
        {"Emergency Information", "Contact.rpt", "Emergency Information"},
    });
    addReports(e, "&Reports > Database Reports > Health Summaries", {
        {"Health History", "HealthSum.rpt", "Health History"},
        {"Exam Dates", "ExamSum.rpt", "Exam Dates"},
        {"Medications", "MedSum.rpt", "Medication Summary"},
    });
    addReports(e, "&Reports > Database Reports", {
        {"Immunization Dates", "Immune.rpt", "Immunization Dates"},
    });
    // A command entry, not a report. Its null name becomes
    // "mnuDatabaseReportsImmunizationNotices".
    e.append(command("&Reports > Database Reports > Immunization Notices", nullptr,
                     [](Commands &c) { c.openWindow(window::ImmunizationNotices); }));
    addReports(e, "&Reports > Database Reports", {
        {"Incident History", "IncidentHistory.rpt", "Incident History"},
    });
    addReports(e, "&Reports > Database Reports > Vacation History", {
        {"Dates", "VacationDates.rpt", "Vacation Dates"},
        {"Summary", "VacationSum.rpt", "Vacation Summary"},
    });
    addReports(e, "&Reports > Database Reports > Waiting List", {
        {"Priority List", "Waiting.rpt", "Print Waiting List"},
        {"Contact Information", "WContact.rpt", "Print Waiting Contact Report"},
    });
}

// Every report here uses the Employees audience. `under` is reused across calls split around the
// PayWindow Times command, so the entries keep their menu order.
void addEmployeeReports(QList<MenuEntry> &e)
{
    const char *under = "&Reports > Employee Information";
    addReports(e, under, {
        {"Correct Times", "EmpCorrectTimes.rpt", "Correct Times for Employees", nullptr, employees},
        {"Master List", "Employ1.rpt", "Employee Information Report", nullptr, employees},
        {"Payroll Report", "PayReport.rpt", "Employee Times", nullptr, employees},
    });
    e.append(command("&Reports > Employee Information > PayWindow Times", "mnuPayWindowTimes",
                     [](Commands &c) { c.openWindow(window::PayWindowTimes); }));
    // The "Wage Estimates " leaf keeps its trailing space. limitOf compares whole paths, and its
    // row for this entry has the same space, so the entry needs FinancialReports.
    addReports(e, under, {
        {"Timesheets", "Emptimes.rpt", "Employee Times", nullptr, employees},
        {"Times by Date", "Emptimes1.rpt", "Employee Times by Date", nullptr, employees},
        {"Times by Employee", "Emptimesrpt.rpt", "Employee Times Report", nullptr, employees},
        {"Birthdays", "EmployeeBirthday.rpt", "Birthdays by Employee", nullptr, employees},
        {"Emergency Information", "EmpContact.rpt", "Employee Emergency Information", nullptr,
         employees},
        {"Immunization Dates", "EmpImmune.rpt", "Employee Immunization Dates", nullptr, employees},
        {"Wage Estimates ", "EmpPaytimes.rpt", "Wage Estimates", nullptr, employees},
        {"Incident History", "EmpIncidentHistory.rpt", "Employee Incident History", nullptr,
         employees},
    });
    addReports(e, "&Reports > Employee Information > Training History > Detailed", {
        {"List", "EmpTrainingList.rpt", "Employee Training List", nullptr, employees},
        {"Report", "EmpTrainingRpt.rpt", "Employee Training Report", nullptr, employees},
    });
    addReports(e, "&Reports > Employee Information > Training History", {
        {"Summary", "EmpTrainingSum.rpt", "Employee Training Summary", nullptr, employees},
    });
    addReports(e, "&Reports > Employee Information > Hire Information", {
        {"Detailed", "EmpHire.rpt", "Hire Report", nullptr, employees},
        {"Summary", "EmpHireSum.rpt", "Hire Summary", nullptr, employees},
    });
    // The export takes its title as its argument. The null name gives
    // "mnuEmployeeInformationHireInformationCreateFile".
    e.append(command("&Reports > Employee Information > Hire Information > Create File", nullptr,
                     [](Commands &c) { c.openExport(QStringLiteral("Create New Hire File")); }));
    addReports(e, "&Reports > Employee Information > Scheduling", {
        {"Employee Utilization", "SchedCountbyEmp.rpt", "Schedule Utilization by Employee",
         nullptr, employees},
        {"Hours by Employee", "ScheduledEmpHours.rpt", "Scheduled Hours by Employee", nullptr,
         employees},
    });
    addReports(e, under, {
        {"Vacation Dates", "VacationDatesEmp.rpt", "Employee Vacation Dates", nullptr, employees},
        {"Orientation Status", "EmpOrientation.rpt", "Employee Orientation Status", nullptr,
         employees},
    });
}

// Roster, ledger and time reports. Client Reports and Subsidy Reports reuse Ldgprnt.rpt and
// Ldgstmt.rpt with different captions, so the same file can back more than one entry.
void addRosterLedgerAndTimeReports(QList<MenuEntry> &e)
{
    addReports(e, "&Reports > Print Rosters > Classroom", {
        {"Check List", "Classes.rpt", "Print Classroom Rosters"},
        {"Diaper Log", "DiaperLog.rpt", "Print Diaper Log"},
        {"Field Trips", "FieldTrips.rpt", "Print Classroom Information"},
        {"Information", "ClassInfoRoster.rpt", "Print Classroom Rosters"},
    });
    addReports(e, "&Reports > Print Rosters > Clocking/Bus", {
        {"Single run roster", "Rosters.rpt", "Print Clocking/Bus Rosters"},
        {"Multiple run roster", "RostersMulti.rpt", "Print Clocking/Bus Rosters"},
    });
    addReports(e, "&Reports > Print Rosters", {{"Program", "Programs.rpt", "Print Program Roster"}});
    addReports(e, "&Reports > Ledger Reports", {
        {"Current Balances", "Current.rpt", "Current Parent Balances Report"},
        {"Daily Transactions", "Ledgtrns.rpt", "Daily Transactions"},
        {"Print Receipts", "Receipt.rpt", "Client Receipt"},
        {"Receipts Report", "Recrpt.rpt", "Receipts Report"},
    });
    addReports(e, "&Reports > Ledger Reports > Client Reports", {
        {"Ledger Report", "Ldgprnt.rpt", "Client Ledger Report"},
    });
    addReports(e, "&Reports > Ledger Reports > Client Reports > Payment Statements", {
        {"Client Statements", "Ldgstmt.rpt", "Client Payment Statements"},
        {"Statements by Account", "LdgstmtbyAcct.rpt", "Client Payment Statements by Account"},
        {"Summary by Account", "LdgsumbyAcct.rpt", "Client Payment Summary by Account"},
    });
    addReports(e, "&Reports > Ledger Reports > Subsidy Reports", {
        {"Ledger Report", "Ldgprnt.rpt", "Subsidy Ledger Report"},
        {"Payment Statements", "Ldgstmt.rpt", "Subsidy Payment Statements"},
    });
    addReports(e, "&Reports > Time Reports > Absentee Reports", {
        {"by Classroom", "Absent.rpt", "Absentee Report"},
        {"by Child", "AbsentDays.rpt", "Absentee Report"},
    });
    addReports(e, "&Reports > Time Reports", {
        {"Currently In Report", "CurrTime.rpt", "Currently In Report"},
    });
    // Builds the two Classroom Totals groups from one row list. They differ only in the file,
    // which is picked by the group's last caption.
    for (const char *under : {"&Reports > Time Reports > Classroom Totals > by Classroom",
                              "&Reports > Time Reports > Classroom Totals > by Date"}) {
        // A path ending in "Classroom" gives "ClassCount.rpt", and the "by Date" path gives
        // "ClassCountbyDate.rpt".
        const char *file = QByteArray(under).endsWith("Classroom") ? "ClassCount.rpt"
                                                                    : "ClassCountbyDate.rpt";
        // The family list of the report's dialog reads the status from the request.
        addReports(e, under, {
            {"for Active", file, "Classroom Totals", nullptr, ReportAudience::Families, "A"},
            {"for Deactivated", file, "Classroom Totals", nullptr, ReportAudience::Families, "D"},
            {"for Both", file, "Classroom Totals"},
        });
    }
    addReports(e, "&Reports > Time Reports", {{"Correct Times", "CorrectTimes.rpt", "Correct Times"}});
    addReports(e, "&Reports > Time Reports > Client Attendance", {
        {"By Classroom", "AttendCountByClass.rpt", "Attendance Report by Classroom"},
        {"By Program", "AttendCountByProgram.rpt", "Attendance Report by Program"},
        {"All Children", "AttendCount.rpt", "Attendance Report"},
    });
    addReports(e, "&Reports > Time Reports", {
        {"Client Hours by Date", "Timerpt.rpt", "Hours by Date"},
        {"Daily Hours by Child", "Subrpt.rpt", "Hours by Child"},
        {"Times Report by Child", "Timerpt1.rpt", "Times by Child"},
    });
    addReports(e, "&Reports > Time Reports > Scheduling", {
        {"Classroom Utilization", "SchedCountbyClass.rpt", "Schedule Utilization by Classroom"},
        {"Hours by Classroom", "ScheduledHours.rpt", "Scheduled Hours by Classroom"},
    });
}

// The rows that set a name do so because their entries need names other than the ones
// menuObjectName would derive from their paths.
void addFinancialReports(QList<MenuEntry> &e)
{
    const char *under = "&Reports > Financial Reports";
    addReports(e, under, {
        {"Billing Statement", "Statement.rpt", "Client Ledger Statements"},
        {"Aged Receivables", "AgedRec.rpt", "Aged Receivables Report"},
        {"Billing Summary", "", "Billing Summary"},
        {"Deposit Report", "Deposit.rpt", "Deposit Report"},
    });
    // The Monthly row gets "mnuMonthlyFinSum", where its path would otherwise give
    // "mnuFinancialReportsFinancialStatementMonthlyDateRange".
    addReports(e, "&Reports > Financial Reports > Financial Statement", {
        {"Normal Date Range", "", "Financial Statement"},
        {"Monthly Date Range", "", "Financial Statement", "mnuMonthlyFinSum"},
    });
    // Yearly ranges are not reports from this table. They open through openYearlyReport, with the
    // ArchivesUse naming which yearly report.
    e.append(command("&Reports > Financial Reports > Financial Statement > Yearly Date Range",
                     nullptr, [](Commands &c) { c.openYearlyReport(ArchivesUse::YearlyFinancialStatement); }));
    addReports(e, "&Reports > Financial Reports > Income Report > Normal Date Range", {
        {"Detailed", "", "Income Report"},
        {"Summary", "", "Income Summary Report"},
    });
    addReports(e, "&Reports > Financial Reports > Income Report > Monthly Date Range", {
        {"Detailed", "MonthlyIncome.rpt", "Income Report", "mnuMonthlyIncome"},
        {"Summary", "MonthlyIncomeSummary.rpt", "Income Summary Report", "mnuMonthlyIncomeSummary"},
    });
    e.append(command("&Reports > Financial Reports > Income Report > Yearly Date Range > Detailed",
                     "mnuYearlyIncome",
                     [](Commands &c) { c.openYearlyReport(ArchivesUse::YearlyIncomeDetail); }));
    e.append(command("&Reports > Financial Reports > Income Report > Yearly Date Range > Summary",
                     "mnuYearlyIncomeSummary",
                     [](Commands &c) { c.openYearlyReport(ArchivesUse::YearlyIncomeSummary); }));
    addReports(e, "&Reports > Financial Reports > Security Deposits", {
        {"Alphabetical", "SecDepAlpha.rpt", "Security Deposit Report"},
        {"by Date", "SecDepbyDate.rpt", "Security Deposit Report"},
        {"Receipts", "SecDepReceipt.rpt", "Security Deposit Receipt"},
    });
    addReports(e, under, {
        {"Overdue Letter", "Overdue.rpt", "Parent Overdue Letters"},
        {"Collection Letter", "Collection.rpt", "Collection Letters"},
        {"Subsidy Summary", "", "Subsidy Summary"},
    });
    addReports(e, "&Reports > Financial Reports > Authorization Forms", {
        {"Checking", "checkauth1.rpt", "Checking Authorization Form"},
        {"Credit Card", "creditauth1.rpt", "Credit Authorization Form"},
    });
}

// Builds the Parent and the Subsidy rate entries from one list of six rates. For example, subsidy
// with Weekly gives file "ratesubweekly.rpt" and caption "Weekly Subsidy Rates", and reportChoice
// gives Viewer.
void addRateAndSpecialtyReports(QList<MenuEntry> &e)
{
    for (const bool subsidy : {false, true}) {
        const char *under = subsidy ? "&Reports > Rate Information > Subsidy"
                                    : "&Reports > Rate Information > Parent";
        // Empty for the Parent side, so Parent files read "ratehourly.rpt" and the like.
        const QString side = subsidy ? QStringLiteral("sub") : QString();
        const QString kind = subsidy ? QStringLiteral("Subsidy") : QStringLiteral("Parent");
        struct Rate {
            const char *leaf;
            const char *file;
            const char *caption;
        };
        const Rate rates[] = {
            {"Hourly", "hourly", "Hourly"},       {"Daily", "daily", "Daily"},
            {"Weekly", "weekly", "Weekly"},       {"Biweekly", "biweekly", "BiWeekly"},
            {"Monthly", "monthly", "Monthly"},    {"Progressive", "progressive", "Progressive"},
        };
        for (const Rate &rate : rates) {
            // Only Biweekly gets the SemimonthlyOrBiweekly title and an explicit name. The other
            // rates keep an empty name, filled later, for example
            // "mnuRateInformationParentHourly".
            const bool biweekly = QByteArray(rate.leaf) == "Biweekly";
            const QString file = QStringLiteral("rate") + side + QString::fromLatin1(rate.file)
                + QStringLiteral(".rpt");
            const ReportCommand report{
                file,
                QString::fromLatin1(rate.caption) + QLatin1Char(' ') + kind
                    + QStringLiteral(" Rates"),
                others, QString(),
                biweekly ? ReportTitle::SemimonthlyOrBiweekly : ReportTitle::None,
                reportChoice(file)};
            QString name;
            if (biweekly)
                name = subsidy ? QStringLiteral("mnuBiWeeklySub") : QStringLiteral("mnuBiWeeklyRates");
            // Built by hand rather than through addReports, because the file and caption are
            // composed at run time rather than given as literals.
            e.append(MenuEntry{QString::fromLatin1(under) + QLatin1String(" > ")
                                   + QString::fromLatin1(rate.leaf),
                               name, [report](Commands &c) { c.runReport(report); }, std::nullopt});
        }
    }
    // The AZ Subsidy Summary passes the request "24"; the Timesheets row keeps the empty default.
    // Its double space changes the path but not the derived name,
    // "mnuSpecialtyReportsAZTimesheetsByChild".
    addReports(e, "&Reports > Specialty Reports > AZ", {
        {"Subsidy Summary", "AZSubSum.rpt", "Arizona Subsidy Summary", nullptr,
         ReportAudience::Families, "24"},
        {"Timesheets  by Child", "AzTime.rpt", "Arizona Timesheets by Child"},
    });
    addReports(e, "&Reports > Specialty Reports > CA", {
        {"Facility Report", "Cafacility.rpt", "Facility Report"},
    });
    addReports(e, "&Reports > Specialty Reports > CA > Client Summaries", {
        {"Regular", "CaNonSubSum.rpt", "California Regular Client Summary"},
        {"Subsidized", "CaSubSum.rpt", "California Subsidy Summary"},
    });
    addReports(e, "&Reports > Specialty Reports > CA", {
        {"Timesheets  by Child", "CaTime.rpt", "California Timesheets by Child"},
    });
    addReports(e, "&Reports > Specialty Reports > OK", {
        {"Times Report by Child", "OkTime.rpt", "Oklahoma Times by Child"},
    });
    // Each email export is a command whose argument is the export's title. The four entries differ
    // only in that title and their path.
    e.append(command("&Reports > Specialty Reports > Email Lists > Custodial > Parent Export",
                     nullptr, [](Commands &c) { c.openExport(QStringLiteral("Export parent emails")); }));
    e.append(command("&Reports > Specialty Reports > Email Lists > Custodial > Spouse Export",
                     nullptr, [](Commands &c) { c.openExport(QStringLiteral("Export spouse emails")); }));
    e.append(command("&Reports > Specialty Reports > Email Lists > Noncustodial > Parent Export",
                     nullptr,
                     [](Commands &c) { c.openExport(QStringLiteral("Export NC parent emails")); }));
    e.append(command("&Reports > Specialty Reports > Email Lists > Noncustodial > Spouse Export",
                     nullptr,
                     [](Commands &c) { c.openExport(QStringLiteral("Export NC spouse emails")); }));
    // The Employees row keeps the caption "Parent Mailing Labels" but runs with the Employees
    // audience.
    addReports(e, "&Reports > Specialty Reports > Mailing Labels", {
        {"All Clients", "Mail1.rpt", "Parent Mailing Labels"},
        {"by Classroom", "AMailbyClass.rpt", "Mailing Labels by Classroom"},
        {"by Program", "AMailbyProgram.rpt", "Mailing Labels by Program"},
        {"Employees", "Mail2.rpt", "Parent Mailing Labels", nullptr, employees},
    });
    // Sits directly under the top Reports menu, so its derived name is only "mnuSignInOutSheets".
    addReports(e, "&Reports", {{"Sign In/Out Sheets", "Sign.rpt", "Print Sign In/Out Sheets"}});
}

// Every help entry has a null name. "What's New" gets "mnuWhatsNew", since the apostrophe is
// removed before the words are split.
void addHelpMenu(QList<MenuEntry> &e)
{
    e.append(command("&Help > Contents", nullptr, [](Commands &c) { c.showHelpContents(); }));
    e.append(command("&Help > Help by Topic", nullptr, [](Commands &c) { c.showHelpIndex(); }));
    e.append(command("&Help > What's New", nullptr, [](Commands &c) { c.showHelpTopic(109); }));
    e.append(command("&Help > About KETORA", nullptr, [](Commands &c) { c.showAbout(); }));
}

// The order of the add calls is the order of the returned list.
QList<MenuEntry> buildMenuEntries()
{
    QList<MenuEntry> entries;
    addDailyMenu(entries);
    addBillingMenu(entries);
    addSetupMenu(entries);
    addClientAndDatabaseReports(entries);
    addEmployeeReports(entries);
    addRosterLedgerAndTimeReports(entries);
    addFinancialReports(entries);
    addRateAndSpecialtyReports(entries);
    addHelpMenu(entries);
    // Only empty names are derived, so names set explicitly are kept. needs is set for every
    // entry, replacing the nullopt each entry was built with.
    for (MenuEntry &entry : entries) {
        if (entry.name.isEmpty())
            entry.name = menuObjectName(entry.captions());
        entry.needs = limitOf(entry.path);
    }
    return entries;
}

} // namespace

// The list is a function-local static, built on the first call. Every caller gets a reference to
// the same list, which lives until the program ends.
const QList<MenuEntry> &menuEntries()
{
    static const QList<MenuEntry> entries = buildMenuEntries();
    return entries;
}

} // namespace ketora
