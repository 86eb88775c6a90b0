#pragma once

#include "base/Money.h"
#include "store/DataFolder.h"
#include "store/Database.h"

#include <QString>

#include <array>
#include <optional>

namespace ketora {

// The center-wide billing settings as the windows of the Billing Rules menu edit them and the
// billing run reads them: the
// one-row tables `Complex Options`, `SubsidyOptions`, `Discounts`, `PastClosing` and
// `StatementOptions` of Rateinfo.Mdb and the family-absent preference. An empty table reads
// as a record with nothing set; a save updates the row or adds it when the table has none,
// in one transaction, and writes NULL ("not set") for every value left empty. Fields the
// windows do not show are left as they are. Every function throws StoreError on a store
// failure.

// `Complex Options`.
struct ComplexOptionsRecord {
    // Days: a child without registered days is billed from the drop-in prices while its
    // count of attended days of the period is below it.
    std::optional<double> endDropIn;
};

ComplexOptionsRecord readComplexOptions(const DataFolder &folder);
ComplexOptionsRecord readComplexOptions(const Database &rates);
// Writes `EndDropIn` only; `SickDays` and `SickPenalty` keep what they hold.
void saveComplexOptions(const DataFolder &folder, const ComplexOptionsRecord &record);

// `SubsidyOptions`; nullopt for a field that is not set.
struct SubsidyOptionsRecord {
    std::optional<bool> rateMinusSubsidy;   // the parent pays the rate less the subsidy
    std::optional<bool> accumulateCredit;   // a subsidy beyond the parent charge is a credit
};

SubsidyOptionsRecord readSubsidyOptions(const DataFolder &folder);
SubsidyOptionsRecord readSubsidyOptions(const Database &rates);
void saveSubsidyOptions(const DataFolder &folder, const SubsidyOptionsRecord &record);

// `Discounts`: the generic charges, the tax and the discount rules.
struct DiscountsRecord {
    std::optional<Money> childAmount;    // once per billed child
    QString childName;                   // empty: not set
    std::optional<Money> clientAmount;   // once per billed family
    QString clientName;
    std::optional<double> tax;           // a percentage from 1 up, a fraction below 1
    std::optional<double> secondChild;   // percent
    std::optional<double> thirdChild;    // percent, third and later children
    bool discountOnProgramRate = false;  // false: the parent portion only
    bool discountByAttendance = false;   // false: the discount applies to enrollment
};

DiscountsRecord readDiscounts(const DataFolder &folder);
DiscountsRecord readDiscounts(const Database &rates);
// Writes every field above; `AdvancePayment` and `AdvancePaymentCutoff` keep what they hold.
void saveDiscounts(const DataFolder &folder, const DiscountsRecord &record);

// `Preferences`.`FamilyAbsent`: whether a family absent the whole period is billed by its
// rates. nullopt when not set, which the billing run takes as true.
std::optional<bool> readFamilyAbsent(const DataFolder &folder);
std::optional<bool> readFamilyAbsent(const Database &rates);
// Writes that one field; the other preferences keep what they hold.
void saveFamilyAbsent(const DataFolder &folder, bool chargeAbsentFamilies);

// `PastClosing`: the late-pickup grace period and ten penalty bands.
struct PastClosingRecord {
    struct Band {
        std::optional<double> minutes;      // the band's length
        std::optional<Money> perMinute;     // penalty per minute within the band
        std::optional<Money> maximum;       // the most the band charges
    };
    static constexpr int bandCount = 10;

    std::optional<double> gracePeriod;      // minutes after closing that cost nothing
    std::array<Band, bandCount> bands{};
};

PastClosingRecord readPastClosing(const DataFolder &folder);
PastClosingRecord readPastClosing(const Database &rates);
void savePastClosing(const DataFolder &folder, const PastClosingRecord &record);

// `StatementOptions`: which families get a billing sheet and what the statements print.
struct StatementOptionsRecord {
    // 0 all registered clients, 1 with times or charges, 2 with times only, 3 with charges
    // only; nullopt when not set.
    std::optional<int> printForWho;
    // 0 charges+Y until paid in advance, 1 new balance plus charges+Y, 2 new balance+Y.
    std::optional<int> minimumPayment;
    std::optional<double> additionalAmount; // Y, in dollars
    std::array<QString, 4> messages;        // message lines 1 .. 4
};

StatementOptionsRecord readStatementOptions(const DataFolder &folder);
StatementOptionsRecord readStatementOptions(const Database &rates);
// A Y below 1 (an empty box included) is stored as 0. An unset choice is stored as not set.
void saveStatementOptions(const DataFolder &folder, const StatementOptionsRecord &record);

// Every settings row at once, read on one connection, as a billing run needs them.
struct BillingSettings {
    ComplexOptionsRecord complexOptions;
    SubsidyOptionsRecord subsidyOptions;
    DiscountsRecord discounts;
    std::optional<bool> familyAbsent;
    PastClosingRecord pastClosing;
    StatementOptionsRecord statementOptions;
};

BillingSettings readBillingSettings(const DataFolder &folder);

} // namespace ketora
