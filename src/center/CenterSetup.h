#pragma once

#include "base/Money.h"
#include "center/CenterSettings.h"
#include "store/ClosedDays.h"
#include "store/DataFolder.h"

#include <QString>

#include <array>
#include <optional>

namespace ketora {

// The center's own settings as the four setup windows edit them: the one-row tables
// CenterInfo, CenterTimes and Preferences of Rateinfo.Mdb and the closed-day rows of
// Closed.MDB. Every function throws StoreError on a store failure; an empty table reads as a
// record of defaults and a save adds the row it lacks.

struct CenterInfoRecord {
    QString centerName;
    QString businessName;
    QString streetAddress;
    QString city;
    QString state;
    QString county;
    QString zipCode;
    // Stored as digits only (area code, exchange, line, each when given); a save also takes
    // the box's text and keeps its digits.
    QString phone;
    QString fedId;
    QString ctdNumber;
};

CenterInfoRecord readCenterInfo(const DataFolder &folder);
void saveCenterInfo(const DataFolder &folder, const CenterInfoRecord &record);

// A stored center phone as the "(&&&) ###-####" box shows it: blanks and dashes removed, a
// text of more than eight characters cut to its first ten, then placed in ten places,
// followed by "_" when shorter than four characters, else preceded by "_"
// ("555-1234" -> "(___) 555-1234", "555" -> "(555) ___-____"). Empty stays "".
QString centerPhoneBox(const QString &stored);
// What the box stores: the digits of the parts that are filled in, in order.
QString centerPhoneDigits(const QString &box);

// What the center-times window shows: each time as its "##:##" box shows it ("__:__" when
// blank), Monday first.
struct CenterTimesEntry {
    static constexpr const char *blankTime = "__:__";

    std::array<QString, 7> opening;
    std::array<QString, 7> closing;
    int defaultPeriodLength = 0;   // 0 weekly, 1 biweekly, 2 monthly
    bool useSemiMonthly = false;   // stored in Preferences

    CenterTimesEntry();
};

// The outcome of checking the times before a save. Openings are checked first: a problem
// with any opening is reported before any closing problem. `day` is the last day (0 =
// Monday) whose box of that kind is wrong, where the focus goes.
struct CenterTimesCheck {
    enum class Problem { None, Opening, Closing };
    Problem problem = Problem::None;
    int day = -1;

    bool ok() const { return problem == Problem::None; }
    // "Incorrect opening time, please correct." or "Incorrect closing time, please use 24
    // hour time format."; empty when the times are good.
    QString message() const;
};

CenterTimesEntry readCenterTimes(const DataFolder &folder);

// A time box is good when blank, or a complete "hh:mm" from 00:00 to 23:59. A closing time
// must also have an hour greater than its day's opening hour (a blank opening counts as
// hour 0), so 07:00 to 07:30 is refused.
CenterTimesCheck checkCenterTimes(const CenterTimesEntry &entry);

// Checks the times and, when they are good, stores them with the period length and the
// semimonthly choice in one transaction and loads `center` again from the store, so what the
// program uses is what is stored. A refused entry or a failed save (StoreError) leaves the
// store and `center` as they were.
CenterTimesCheck applyCenterTimes(const DataFolder &folder, CenterSettings &center,
                                  const CenterTimesEntry &entry);

struct PreferencesRecord {
    bool useAppointments = false;          // position 0: 0 when on, 1 when off
    bool hideTimeclockBalances = false;    // position 2: 0 show, 1 hide
    bool multipleClassClocking = false;    // MultiClass
    // Empty boxes; a save fills them: account 1, amount 0, hours 0.
    std::optional<qint64> registrationAccount;   // ReceiptsCopies, "Account #"
    std::optional<Money> registrationAmount;     // RegAmt, "Amount $"
    std::optional<double> fteHours;              // FTE
    std::optional<double> maxRegularHours;       // MaxRegHrs
    QString payWindowFile;                       // PayWindow
    QString xcheckMerchantId;                    // XCheckMerchantID, at most 30 characters
};

// The longest payroll file path the preference keeps.
inline constexpr int payWindowFileMaxLength = 40;
QString payWindowFileTooLongMessage();

PreferencesRecord readPreferences(const DataFolder &folder);
// Adds the MultiClass field first to an older table of ten fields or fewer that lacks it.
// Leaves the fields the window does not show (UseSemiMonthly, FamilyAbsent) as they are.
void savePreferences(const DataFolder &folder, const PreferencesRecord &record);

// The closed-day calendars are read with readClosedDays (store/ClosedDays.h).
// Writes each month's part of both texts into the month fields of CenterClosed and
// SchoolClosed, in one transaction. Unmarked places (blanks of a row never saved) are
// written as "0".
void saveClosedDays(const DataFolder &folder, const ClosedDays &days);

} // namespace ketora
