#pragma once

#include "base/Refusal.h"
#include "rates/BillingType.h"
#include "rates/Side.h"
#include "records/ListsEngine.h"
#include "store/DataFolder.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace ketora {

// The six settings a group change reads and writes, in the order of the window's rows.
enum class GroupSetting { Class, Program, ParentBillingType, ParentRate, SubsidyBillingType, SubsidyRate };
inline constexpr int groupSettingCount = 6;

// A value for each setting, unset where none is chosen. Classes and programs are their
// counters, billing types 0 .. 5, rates the number of a row of the type's rate table.
struct GroupSettings {
    std::array<std::optional<qint64>, groupSettingCount> values{};

    std::optional<qint64> &operator[](GroupSetting setting) { return values[static_cast<int>(setting)]; }
    const std::optional<qint64> &operator[](GroupSetting setting) const
    {
        return values[static_cast<int>(setting)];
    }
    bool any() const;
};

// Moves many children at once to another classroom, program, billing type or rate.
class GroupChanges {
public:
    explicit GroupChanges(DataFolder folder) : m_folder(std::move(folder)) {}

    // The `Children Information` field a setting is stored in ("Class", "Program",
    // "BillTypeRate", "Rate", "BillTypeSub", "Subsidy").
    static QString fieldOf(GroupSetting setting);
    static Side sideOf(GroupSetting setting);
    static bool isRate(GroupSetting setting);

    // The active children of active families whose settings equal every chosen value of
    // `current`, in the child table's order, each "Last, First (Parent, Par)" carrying its
    // ChildID. Nothing chosen lists every such child.
    QList<ListEntry> children(const GroupSettings &current) const;

    // Writes each chosen value of `changes` into every child of `childIds`, in one
    // transaction. Before writing anything it refuses (Refusal, naming the side's rate field)
    // a change that would leave a child on one side with a rate that is not a row of its
    // billing type's table: a new billing type without a new rate of that type, or a new rate
    // that its type's table does not hold. Returns the number of children changed. Throws
    // StoreError.
    int transfer(const QList<qint64> &childIds, const GroupSettings &changes);

    static QString rateNeededMessage(Side side);
    static QString rateNotOfTypeMessage(Side side);

private:
    DataFolder m_folder;
};

} // namespace ketora
