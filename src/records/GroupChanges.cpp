/*
 * Lists the children whose group settings match a chosen filter, and writes new settings into many
 * children's rows at once. children() builds one SQL query from the settings that are set, joining
 * each child to its family. transfer() turns the chosen settings into field values and checks each
 * side's billing type and rate against that side's rate tables for every child. Only when every
 * check passes does it update the rows, all inside one write transaction. RateNumbers caches each
 * billing type's rate numbers, so a check over many children reads each table once.
 */
#include "records/GroupChanges.h"

#include "rates/RateSetup.h"
#include "records/FamilyFiles.h"
#include "store/Database.h"

#include <QHash>
#include <QSet>

namespace ketora {

namespace {

// Kept in enum order; children() and transfer() walk this array, so filter clauses and written
// fields follow the same order.
constexpr std::array<GroupSetting, groupSettingCount> allSettings = {
    GroupSetting::Class, GroupSetting::Program, GroupSetting::ParentBillingType,
    GroupSetting::ParentRate, GroupSetting::SubsidyBillingType, GroupSetting::SubsidyRate};

struct SideSettings {
    GroupSetting type;
    GroupSetting rate;
};

// Pairs each side's billing-type setting with its rate setting so transfer() can check them
// together; sideOf(type) gives the Side handed to RateSetup.
constexpr std::array<SideSettings, 2> sides = {{
    {GroupSetting::ParentBillingType, GroupSetting::ParentRate},
    {GroupSetting::SubsidyBillingType, GroupSetting::SubsidyRate},
}};

// The rate numbers of a type's table on a side, read once per type.
class RateNumbers {
public:
    RateNumbers(const DataFolder &folder, Side side) : m_setup(folder, side) {}
    // An unknown stored type returns false, which makes transfer() refuse. The first call for a
    // type lists that type's table and caches its entry numbers, and later calls only look in the
    // cache. For example, 30 children sharing type 2 cause one listing.
    bool holds(qint64 type, qint64 rate)
    {
        const std::optional<BillingType> billingType = billingTypeOf(type);
        if (!billingType)
            return false;
        auto found = m_numbers.find(type);
        if (found == m_numbers.end()) {
            QSet<qint64> numbers;
            for (const RateEntry &entry : m_setup.list(*billingType))
                numbers.insert(entry.number);
            found = m_numbers.insert(type, numbers);
        }
        return found->contains(rate);
    }

private:
    RateSetup m_setup;
    // Keyed by the type value as stored; each value is the set of rate numbers that type's table
    // holds.
    QHash<qint64, QSet<qint64>> m_numbers;
};

} // namespace

// True as soon as one setting is chosen; a GroupSettings with all six unset gives false.
bool GroupSettings::any() const
{
    for (const std::optional<qint64> &value : values) {
        if (value)
            return true;
    }
    return false;
}

QString GroupChanges::fieldOf(GroupSetting setting)
{
    switch (setting) {
    case GroupSetting::Class: return QStringLiteral("Class");
    case GroupSetting::Program: return QStringLiteral("Program");
    case GroupSetting::ParentBillingType: return QStringLiteral("BillTypeRate");
    case GroupSetting::ParentRate: return QStringLiteral("Rate");
    case GroupSetting::SubsidyBillingType: return QStringLiteral("BillTypeSub");
    case GroupSetting::SubsidyRate: return QStringLiteral("Subsidy");
    }
    // Reached only by a value outside the six enumerators, which all return above.
    return {};
}

Side GroupChanges::sideOf(GroupSetting setting)
{
    // Only the subsidy billing type and subsidy rate belong to the Subsidy side; Class and Program
    // fall to Parent along with the parent settings.
    return setting == GroupSetting::SubsidyBillingType || setting == GroupSetting::SubsidyRate ? Side::Subsidy
                                                                                              : Side::Parent;
}

bool GroupChanges::isRate(GroupSetting setting)
{
    return setting == GroupSetting::ParentRate || setting == GroupSetting::SubsidyRate;
}

QList<ListEntry> GroupChanges::children(const GroupSettings &current) const
{
    // COALESCE counts a null Delete as not deleted, so both the child and its family must be
    // undeleted; rows with a null ChildID are left out.
    QString sql = QStringLiteral(
        "SELECT c.ChildID, c.ClientID, c.ChildLastName, c.ChildFirstName, "
        "p.\"Mother Last Name\", p.\"Mother First Name\" "
        "FROM {children.Children Information} c "
        "JOIN {clients.Parents Information} p ON p.ClientID = c.ClientID "
        "WHERE c.ChildID IS NOT NULL AND COALESCE(c.\"Delete\", 0) = 0 AND COALESCE(p.\"Delete\", 0) = 0");
    QVariantList parameters;
    // Each chosen setting adds one bound equality clause. For example, Class 3 and ParentRate 7
    // append ' AND c."Class" = ?' and ' AND c."Rate" = ?' with parameters [3, 7]. Unchosen
    // settings do not filter.
    for (GroupSetting setting : allSettings) {
        if (const std::optional<qint64> &value = current[setting]) {
            sql += QStringLiteral(" AND c.\"%1\" = ?").arg(fieldOf(setting));
            parameters.append(*value);
        }
    }
    sql += QStringLiteral(" ORDER BY c.ChildID");
    const Database files = openFamilyFiles(m_folder);
    QList<ListEntry> entries;
    for (const Row &row : files.select(sql, parameters)) {
        // Columns 2..5 are the child's last and first names and the mother's last and first names,
        // all trimmed; columns 0 and 1 give ChildID and ClientID.
        entries.append({listtext::child(row.text(2).trimmed(), row.text(3).trimmed(), false,
                                        row.text(4).trimmed(), row.text(5).trimmed()),
                        row.integer(0), row.integer(1)});
    }
    return entries;
}

int GroupChanges::transfer(const QList<qint64> &childIds, const GroupSettings &changes)
{
    FieldValues values;
    for (GroupSetting setting : allSettings) {
        if (const std::optional<qint64> &value = changes[setting])
            values.append({fieldOf(setting), *value});
    }
    // With nothing to write or nobody to change, it returns 0 before the file is opened.
    if (values.isEmpty() || childIds.isEmpty())
        return 0;

    Database children = Database::open(m_folder, QStringLiteral("Children.MDB"));
    WriteTransaction transaction(children);
    // Every child is checked before the first is written, so a refusal changes nothing.
    for (const SideSettings &side : sides) {
        // A side with neither setting chosen is skipped. A new type without a new rate is refused
        // at once, while a new rate alone is checked against each child's stored type.
        if (!changes[side.type] && !changes[side.rate])
            continue;
        const Side which = sideOf(side.type);
        if (!changes[side.rate])
            throw Refusal(rateNeededMessage(which), Refusal::Icon::Information, fieldOf(side.rate));
        RateNumbers rates(m_folder, which);
        for (qint64 childId : childIds) {
            std::optional<qint64> type = changes[side.type];
            // With no new type chosen, the child's current type is read from its row; a missing
            // row or a null field leaves type unset, and that refuses the rate. For example, a new
            // rate 4 against a stored type 2 whose table lacks 4 is refused.
            if (!type) {
                const std::optional<Row> stored = children.selectFirst(
                    QStringLiteral("SELECT \"%1\" FROM \"Children Information\" WHERE ChildID = ?")
                        .arg(fieldOf(side.type)),
                    {childId});
                if (stored && !stored->isNull(0))
                    type = stored->integer(0);
            }
            if (!type || !rates.holds(*type, *changes[side.rate]))
                throw Refusal(rateNotOfTypeMessage(which), Refusal::Icon::Information, fieldOf(side.rate));
        }
    }
    // The result is the sum of what update reports for each id.
    int changed = 0;
    for (qint64 childId : childIds)
        changed += children.update(QStringLiteral("Children Information"), values, QStringLiteral("ChildID"), childId);
    transaction.commit();
    return changed;
}

QString GroupChanges::rateNeededMessage(Side side)
{
    return side == Side::Parent
        ? QStringLiteral("Please choose the new parent rate table of the new parent billing type.")
        : QStringLiteral("Please choose the new subsidy rate table of the new subsidy billing type.");
}

QString GroupChanges::rateNotOfTypeMessage(Side side)
{
    return side == Side::Parent
        ? QStringLiteral("The new parent rate table is not one of the children's parent billing type.")
        : QStringLiteral("The new subsidy rate table is not one of the children's subsidy billing type.");
}

} // namespace ketora
