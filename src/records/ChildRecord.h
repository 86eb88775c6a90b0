#pragma once

#include "base/Money.h"
#include "base/Refusal.h"
#include "store/DataFolder.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace ketora {

class Database;

// What the child window edits of a child (`Children Information`).
struct ChildDetails {
    qint64 childId = 0;    // 0 for a child not stored yet
    qint64 clientId = 0;   // its family
    QString lastName;
    QString firstName;
    QDate birthday;        // an invalid date leaves a stored one as it is
    QDate startDate;       // likewise
    std::optional<qint64> classroom;      // `Class`: a Classroom Counter
    std::optional<qint64> program;        // `Program`: a Program Counter
    std::optional<int> billTypeRate;      // 0 .. 5
    std::optional<qint64> rate;           // a row of that billing type's rate table
    // "Child #:", the child's place in its family, 1 .. 767. Unset or 0: an existing child
    // keeps its place, a new one comes after the family's listed children.
    std::optional<int> childOrder;
    std::optional<int> gender;            // 0 female, 1 male
    std::optional<int> daysRegistered;
    QString withdrawDate;
    QString identificationNumber;
    bool custodyPapers = false;
    QString photo;
    // As stored; a save does not change them except by sending the child to the waiting list.
    bool deactivated = false;
    bool waiting = false;
};

// The subsidy settings of a child, edited by the subsidy window. Every unset value is stored
// as "not set".
struct SubsidyInfo {
    std::optional<int> billTypeSub;
    std::optional<qint64> subsidy;
    QString caseNumber;
    std::optional<double> hoursPerDay;
    std::optional<double> hoursPerMonth;
    std::optional<double> daysPerMonth;
    std::optional<Money> dollarsPerMonth;
    std::optional<double> excusedAbsenceDays;
    QDate cutoffDate;
    int foodProgramStatus = 0;   // 0 "Paid", 1 "Reduced", 2 "Free", 3 "Exempt"
};

struct Tuition {
    std::optional<Money> amount;
    std::optional<Money> discount;
    bool discountInDollars = false;   // else a percentage
};

// The food-program details. `ethnicity` is the place chosen under "Ethnicity" and `race`
// the one under "Race"; they are stored the other way round (the "Ethnicity" choice in the
// `Race` field), as the files have always held them.
struct FoodProgram {
    bool titleXX = false;
    bool infant = false;
    bool specialDietaryStatement = false;
    QString renewalDate;
    std::optional<int> ethnicity;
    std::optional<int> race;
};

// Monday .. Sunday.
using WeekDays = std::array<bool, 7>;

// Reads and stores children and what hangs off them. Store failures throw StoreError.
class ChildRecords {
public:
    // The family order a waiting child keeps is the place plus 32000 in a 16-bit field, so a
    // place is 1 .. 767.
    static constexpr int maxChildOrder = 767;
    static constexpr int waitingPriority = 3;

    explicit ChildRecords(DataFolder folder) : m_folder(std::move(folder)) {}

    // nullopt when there is no such child.
    std::optional<ChildDetails> read(qint64 childId) const;

    // Stores the child into its family `details.clientId` (a new child gets its number from
    // the insert) and, with `toWaitingList`, puts it on the waiting list: `ChildOrder` moves
    // to 32000 and above, `Delete` True, `Priority` 3. The family's `Number of Children` is
    // recounted in the same transaction. Names, dates, class, program, rate, days registered
    // and gender are written only when given; the withdrawal date, identification number and
    // custody papers always. Throws Refusal (a warning naming `ChildLastName`,
    // `ChildFirstName`, `ChildStartDate` or `ChildOrder`), before storing anything, for a
    // missing name, a child billing could not start (no start date given, stored or of its
    // family; a waiting child needs none yet) or a "Child #:" outside 1 .. 767; StoreError
    // when the family does not exist. Returns the child's number.
    qint64 save(const ChildDetails &details, bool toWaitingList);
    // The refusals of save() that need no file: a missing name, a text longer than its field.
    static void check(const ChildDetails &details);
    // What save() does, inside a write transaction the caller owns on `files` (openFamilyFiles,
    // with Priority.mdb for the waiting list): so a child is stored with its family at once.
    static qint64 store(Database &files, const ChildDetails &details, bool toWaitingList);

    SubsidyInfo subsidyInfo(qint64 childId) const;
    void saveSubsidyInfo(qint64 childId, const SubsidyInfo &info);
    Tuition tuition(qint64 childId) const;
    // Throws Refusal (percentageMessage(), naming `TuitionDiscount`) for a discount in percent
    // outside 0 .. 100.
    void saveTuition(qint64 childId, const Tuition &tuition);
    FoodProgram foodProgram(qint64 childId) const;
    void saveFoodProgram(qint64 childId, const FoodProgram &food);
    // The child's row of `DaysAttending`; no row is no day.
    WeekDays daysAttending(qint64 childId) const;
    // Changes the row, or adds it when the child has none.
    void saveDaysAttending(qint64 childId, const WeekDays &days);
    void savePhoto(qint64 childId, const QString &photo);

    static QString missingLastNameMessage();
    static QString missingFirstNameMessage();
    static QString missingStartDateMessage();
    static QString childOrderMessage();

private:
    DataFolder m_folder;
};

} // namespace ketora
