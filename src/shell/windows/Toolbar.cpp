/*
 * Defines the toolbar's tools once, in display order: caption, standard icon, tooltip and the
 * user-mode action each tool needs, with tooltips looked up by tool id from a separate table. Both
 * lists are function-local statics, built on first call and returned by reference.
 */
#include "shell/windows/Toolbar.h"

namespace ketora {

const QList<QPair<int, QString>> &toolTipsByPosition()
{
    // Ordered by position, not by id: id 10 sits between 2 and 3. Ids 17 to 20 and -1 have no
    // entry here.
    static const QList<QPair<int, QString>> tips = {
        {0, QStringLiteral("Exit KETORA Zevuve")},
        {1, QStringLiteral("More Client Options")},
        {2, QStringLiteral("Client Ledgers")},
        {10, QStringLiteral("Select Child")},
        {3, QStringLiteral("Add/Edit Times")},
        {4, QStringLiteral("Bill Clients")},
        {5, QStringLiteral("Backup KETORA Zevuve")},
        {6, QStringLiteral("Emergency Information")},
        {7, QStringLiteral("Immunization Information")},
        {8, QStringLiteral("KETORA Zevuve Help")},
        {9, QStringLiteral("Medical Information")},
        {11, QStringLiteral("Clock Rosters In/Out")},
        {12, QStringLiteral("Client Information")},
        {13, QStringLiteral("Add New Client")},
        {14, QStringLiteral("Currently In Report")},
        {15, QStringLiteral("Client Scheduling")},
        {16, QStringLiteral("Employee Options")},
    };
    return tips;
}

// Linear search through the tooltip table; a missing id, such as a separator's -1, 17 or 20, or
// the captioned 18 and 19, gets an empty string, meaning no tooltip.
static QString toolTipOf(int id)
{
    for (const auto &[tool, tip] : toolTipsByPosition()) {
        if (tool == id)
            return tip;
    }
    return QString();
}

const QList<ToolEntry> &toolEntries()
{
    // Grouped by what the office does with them: leave, pick a person, money and time, the
    // child's health, reports, then backup and help.
    static const QList<ToolEntry> tools = [] {
        // Each pair is a tool id with its caption and icon. A null caption marks a separator,
        // whose icon is left as SP_CustomBase. Ids -1, 17 and 20 are separators, so -1 repeats.
        const QList<QPair<int, QPair<const char *, QStyle::StandardPixmap>>> layout = {
            {0, {"Exit", QStyle::SP_DialogCloseButton}},
            {17, {nullptr, QStyle::SP_CustomBase}},
            {1, {"Clients", QStyle::SP_FileDialogListView}},
            {10, {"Child", QStyle::SP_ArrowRight}},
            {12, {"Client File", QStyle::SP_FileDialogInfoView}},
            {13, {"New Client", QStyle::SP_FileDialogNewFolder}},
            {16, {"Employees", QStyle::SP_DirHomeIcon}},
            {20, {nullptr, QStyle::SP_CustomBase}},
            {2, {"Ledgers", QStyle::SP_FileDialogDetailedView}},
            {4, {"Bill", QStyle::SP_DialogSaveButton}},
            {3, {"Times", QStyle::SP_BrowserReload}},
            {11, {"Rosters", QStyle::SP_DialogApplyButton}},
            {15, {"Scheduling", QStyle::SP_FileDialogContentsView}},
            {-1, {nullptr, QStyle::SP_CustomBase}},
            {6, {"Emergency", QStyle::SP_MessageBoxWarning}},
            {9, {"Medical", QStyle::SP_MessageBoxInformation}},
            {7, {"Immunize", QStyle::SP_DialogYesButton}},
            {-1, {nullptr, QStyle::SP_CustomBase}},
            {14, {"Who's In", QStyle::SP_ComputerIcon}},
            {18, {"Birthdays", QStyle::SP_FileIcon}},
            {19, {"Ratios", QStyle::SP_DriveNetIcon}},
            {-1, {nullptr, QStyle::SP_CustomBase}},
            {5, {"Backup", QStyle::SP_DriveHDIcon}},
            {8, {"Help", QStyle::SP_DialogHelpButton}},
        };
        QList<ToolEntry> entries;
        for (const auto &[id, look] : layout) {
            // "Add/Edit Times" and "Bill Clients" are the tools the user modes limit.
            const std::optional<Action> needs = id == 3 ? std::optional(Action::ClientTimes)
                : id == 4                              ? std::optional(Action::Billing)
                                                       : std::nullopt;
            // A null caption becomes an empty QString, and that empty caption is what makes the
            // entry a separator.
            entries.append(ToolEntry{id, look.first ? QString::fromLatin1(look.first) : QString(),
                                     toolTipOf(id), look.second, needs});
        }
        return entries;
    }();
    return tools;
}

} // namespace ketora
