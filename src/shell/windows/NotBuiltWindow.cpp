/*
 * Keeps a table of working windows that commands or other windows' buttons open but that are not
 * built yet, and gives each of them a plain body: the caption as the title, a message naming the
 * caption and the window name, and a Close button. plannedCaption looks a name up in the table,
 * plannedNames lists the table's names in table order, and the constructor uses plannedCaption to
 * pick its title, falling back to the name's own text for a name the table lacks.
 */
#include "shell/windows/NotBuiltWindow.h"

#include "backup/windows/BackupWindowNames.h"
#include "billing/windows/BillingWindowNames.h"
#include "employees/windows/EmployeesWindowNames.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "reports/windows/ReportsWindowNames.h"
#include "shell/windows/ShellWindowNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace ketora {

namespace {

// One row of the table: the window's name and the caption its title and message show, kept as a
// Latin-1 literal and turned into a QString on lookup.
struct PlannedWindow {
    WindowName name;
    const char *caption;
};

// Every working window that a command or another window's button opens and that is not built
// yet. A window leaves this list when it is built and registered with the window manager.
constexpr PlannedWindow plannedWindows[] = {
    {window::AddNewEmployee, "Employee Information"},
    {window::ReviewLedgers, "Review ledgers"},
    {window::LateFee, "Late Payment Fee"},
    {window::AutoCreditDebit, "Auto Credit/Debit"},
    {window::ChargeAuthorize, "Charge Authorize"},
    {window::ReportOptions, "Report Options"},
    {window::PayWindowTimes, "PayWindow Times"},
    {window::BackupandRestore, "Backup Options"},
    {window::BackupDriveSet, "Set Backup Drive and File Name"},
    // Opened from the family, child and Lists windows.
    {window::TrainingDetails, "Training Details"},
    // Opened from the ledger, billing and time windows.
    {window::SecurityDeposit, "Security Deposit"},
    // The report option dialogs.
    {window::WeeklyReportOptions, "Report Options"},
    {window::ByClientReportOptions, "Report Options"},
    {window::ByClientReportOptions2, "Report Options"},
};

} // namespace

// Linear search in table order; the first row with the name wins. Several names may share a
// caption, as the four "Report Options" dialogs do.
std::optional<QString> NotBuiltWindow::plannedCaption(WindowName name)
{
    for (const PlannedWindow &planned : plannedWindows) {
        if (planned.name == name)
            return QString::fromLatin1(planned.caption);
    }
    return std::nullopt;
}

// Names come out in the table's order.
QList<WindowName> NotBuiltWindow::plannedNames()
{
    QList<WindowName> names;
    for (const PlannedWindow &planned : plannedWindows)
        names.append(planned.name);
    return names;
}

NotBuiltWindow::NotBuiltWindow(WindowName name, Session &session, Prompter &prompter,
                               WindowManager &windows, const WindowRequest &request,
                               QWidget *parent)
    : WorkingWindow(name, session, prompter, windows, request, parent)
{
    // A name not in the table still gets a title: its own text.
    const QString caption = plannedCaption(name).value_or(name.text());
    setWindowTitle(caption);

    // The tags make the label show rich text, so caption and name are HTML-escaped; a "&" or "<"
    // in either would otherwise be read as markup.
    auto *message = new QLabel(
        tr("<p><b>%1</b></p><p>This window (%2) is not built yet.</p>")
            .arg(caption.toHtmlEscaped(), name.text().toHtmlEscaped()),
        this);
    message->setObjectName(QStringLiteral("notBuiltMessage"));
    message->setWordWrap(true);

    QPushButton *closeButton = button(tr("&Close"), QStringLiteral("closeButton"));
    // Clicking the button closes this window like its title bar would.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addStretch();
    layout->addLayout(buttons);
    // A starting size only; the layout can still grow it for a long caption.
    resize(440, 150);
}

} // namespace ketora
