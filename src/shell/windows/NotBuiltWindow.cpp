#include "shell/windows/NotBuiltWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace ketora {

namespace {

struct PlannedWindow {
    const char *name;
    const char *caption;
};

// Every working window that a command or another window's button opens and that is not built
// yet. A window leaves this list when it is built and registered with the window manager.
constexpr PlannedWindow plannedWindows[] = {
    {"AskPassword", "Start KETORA Zevuve"},
    {"AddNewEmployee", "Employee Information"},
    {"ReviewLedgers", "Review ledgers"},
    {"LateFee", "Late Payment Fee"},
    {"AutoCreditDebit", "Auto Credit/Debit"},
    {"ChargeAuthorize", "Charge Authorize"},
    {"ReportOptions", "Report Options"},
    {"PayWindowTimes", "PayWindow Times"},
    {"BackupandRestore", "Backup Options"},
    {"BackupDriveSet", "Set Backup Drive and File Name"},
    // Opened from the family, child and Lists windows.
    {"TrainingDetails", "Training Details"},
    // Opened from the ledger, billing and time windows.
    {"SecurityDeposit", "Security Deposit"},
    // The report option dialogs.
    {"WeeklyReportOptions", "Report Options"},
    {"ByClientReportOptions", "Report Options"},
    {"ByClientReportOptions2", "Report Options"},
};

} // namespace

std::optional<QString> NotBuiltWindow::plannedCaption(const QString &name)
{
    for (const PlannedWindow &window : plannedWindows) {
        if (name == QLatin1String(window.name))
            return QString::fromLatin1(window.caption);
    }
    return std::nullopt;
}

QStringList NotBuiltWindow::plannedNames()
{
    QStringList names;
    for (const PlannedWindow &window : plannedWindows)
        names.append(QString::fromLatin1(window.name));
    return names;
}

NotBuiltWindow::NotBuiltWindow(const QString &name, Session &session, Prompter &prompter,
                               WindowManager &windows, const WindowRequest &request,
                               QWidget *parent)
    : WorkingWindow(name, session, prompter, windows, request, parent)
{
    const QString caption = plannedCaption(name).value_or(name);
    setWindowTitle(caption);

    auto *message = new QLabel(
        tr("<p><b>%1</b></p><p>This window (%2) is not built yet.</p>")
            .arg(caption.toHtmlEscaped(), name.toHtmlEscaped()),
        this);
    message->setObjectName(QStringLiteral("notBuiltMessage"));
    message->setWordWrap(true);

    QPushButton *closeButton = button(tr("&Close"), QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(440, 150);
}

} // namespace ketora
