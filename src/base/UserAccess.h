#pragma once

#include <QString>

namespace ketora {

// Who is using the program: the administrator (Unrestricted), an assistant, or anyone at the
// desk without a password (Restricted). A data folder without a login runs Unrestricted.
enum class UserMode { Unrestricted, Assistant, Restricted };

// What a user mode may or may not do. Menus, toolbar, the window manager and every window ask
// mayDo() for one of these before they offer, open or write anything the modes limit.
enum class Action {
    Billing,              // the billing window, the Billing menu, its tool and AutoPay review
    PostBilling,          // posting a billing run ("Post") and tuition charges ("Tuitions")
    ClientTimes,          // the times window for children and its tool
    EmployeeTimes,        // the times window for employees, its "Employees" option
    ChangeClockedTimes,   // changing or removing a time the time clock recorded
    LateFees,             // "Late Payment Fee"
    AutoCreditDebit,      // "Automatic Credit/Debit", from the menu or from the rosters
    FinancialReports,     // billing statements and summaries, deposits, income, wages
    CenterSetup,          // classrooms, rates, billing rules, center information, preferences,
                          // immunizations due
    DeleteLedgerRows,     // the ledger's "&Delete transaction"
    EditLedgerRows,       // changing a ledger row (a double-click in the ledger)
    RefundDeposits,       // moving a security deposit into the ledger
    SeeHourlyPay,         // an employee's hourly pay rate
    RegisterAutoPay,      // "Register AutoPay"
    GroupChildrenChanges, // "Group Children Changes"
    ShowPins,             // the "Show PINs" choice of the family and sponsor windows
    SeeSocialSecurityNumbers, // the whole number rather than its last four digits
    ManagePasswords,      // the "Passwords" window
};

// Whether `mode` may do `action`. The one table of the user modes.
bool mayDo(UserMode mode, Action action);

// What a window or command says when the mode does not allow the action.
QString userRightsMessage();

// A Social Security number as `mode` may see it: whole where the mode may see such numbers,
// else only its last four digits after "***-**-" ("***-**-6789"); empty stays empty, and a
// number with fewer than four digits shows none of them.
QString shownSocialSecurityNumber(const QString &stored, UserMode mode);

} // namespace ketora
