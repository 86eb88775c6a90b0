/*
 * Lets the user pick a year and passes it on. In archive mode the year goes to the ledger window;
 * in report mode it goes to the report options window, along with a report request placed on the
 * session. The mode is decided afresh from whether the request's purpose begins with "Yearly", so
 * the constructor, the loaders and accept all agree. The combo box keeps each year as item data,
 * while its display text differs by mode. If listing the years fails, the error is shown and the
 * list may be left empty, and accept answers an empty list with the no-archives message.
 */
#include "ledger/windows/ReviewArchives.h"

#include "ledger/LedgerArchives.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// How each yearly report prepares the report options window.
struct YearlyReport {
    // The purpose this entry answers; it must equal the request's purpose exactly.
    const char *request;
    const char *caption;
    const char *reportTitle;
    // An empty string here is passed on as an empty QString in the prepared request.
    const char *reportFile;
};

constexpr YearlyReport yearlyReports[] = {
    {"YearlyFinSum", "Financial Statement", "Monthly Financial Statement", ""},
    {"YearlyIncomeDetail", "Income Report", "", "MonthlyIncome.rpt"},
    {"YearlyIncomeSum", "Income Summary Report", "", ""},
};

} // namespace

ReviewArchives::ReviewArchives(Session &session, Prompter &prompter, WindowManager &windows,
                               const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("ReviewArchives"), session, prompter, windows, request, parent)
{
    const bool reportYear = choosesReportYear();
    setWindowTitle(reportYear ? QStringLiteral("Choose report year") : QStringLiteral("Review Archived Transactions"));
    auto *label = new QLabel(reportYear ? QStringLiteral("Year") : QStringLiteral("Ledger File"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_years = new QComboBox(this);
    m_years->setObjectName(QStringLiteral("Combo1"));
    m_years->setMinimumWidth(140);
    QPushButton *ok = button(QStringLiteral("&Ok"), QStringLiteral("SSCommand1"));
    ok->setDefault(true);
    QPushButton *cancel = button(QStringLiteral("&Cancel"), QStringLiteral("Command3D2"));

    auto *choice = new QHBoxLayout;
    choice->addWidget(label);
    choice->addWidget(m_years, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &ReviewArchives::accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    try {
        if (reportYear)
            loadReportYears();
        else
            loadArchives();
    } catch (const StoreError &error) {
        // The error is shown and the window stays open, holding whatever years were added before
        // the failure.
        prompter.error(error.text());
    }
}

bool ReviewArchives::choosesReportYear() const
{
    // Any purpose beginning with "Yearly" selects report mode, even one not in the table; for such
    // a purpose accept opens nothing and just closes.
    return request().purpose.startsWith(QLatin1String("Yearly"));
}

QString ReviewArchives::noArchivesMessage()
{
    return QStringLiteral("There are no ledger files of earlier years in the data folder.");
}

// The last year listed is preselected, or rather last year's when it is there.
void ReviewArchives::loadArchives()
{
    const QDate today = session().clock.today();
    const QList<int> years = archivedLedgerYears(session().dataFolder, today);
    // The text is "Ledger" plus the year's last two digits, padded to two (2009 shows as
    // "Ledger09"), while the full year is kept as item data.
    for (int year : years)
        m_years->addItem(QStringLiteral("Ledger%1").arg(year % 100, 2, 10, QLatin1Char('0')), year);
    // With no years the index becomes -1 and nothing is selected; accept checks for that.
    m_years->setCurrentIndex(static_cast<int>(years.size()) - 1);
    // findData gives -1 when last year is not listed, which keeps the preselection made just
    // above.
    const int lastYear = m_years->findData(today.year() - 1);
    if (lastYear >= 0)
        m_years->setCurrentIndex(lastYear);
}

void ReviewArchives::loadReportYears()
{
    const QList<int> years = reportLedgerYears(session().dataFolder, session().clock.today());
    for (int year : years)
        m_years->addItem(QString::number(year), year);
    // This preselects the last entry; an empty list gives -1, as it does in loadArchives.
    m_years->setCurrentIndex(static_cast<int>(years.size()) - 1);
}

void ReviewArchives::accept()
{
    // An index of -1 means an empty list, whether from no files or a failed load; both modes show
    // the same message.
    if (m_years->currentIndex() < 0) {
        prompter().information(noArchivesMessage());
        return;
    }
    // The year comes from the item data, not the text, so "Ledger09" yields 2009.
    const int year = m_years->currentData().toInt();
    if (choosesReportYear())
        openReportOptions(year);
    else
        openArchive(year);
    // The chooser closes after passing the year on, in either mode.
    close();
}

void ReviewArchives::openArchive(int year)
{
    // A fresh request carries only a title and a year, so the ledger window opens with that
    // earlier year.
    WindowRequest archive;
    archive.title = QStringLiteral("Review Archived Ledgers");
    archive.year = year;
    windows().open(QStringLiteral("LedgerReviewEdit"), archive);
}

// The report options window learns the report from the purpose and starts on 01/01 of the
// year given; the report request says what to print.
void ReviewArchives::openReportOptions(int year)
{
    const QString purpose = request().purpose;
    // Every entry whose request equals the purpose opens a window; the three request names differ,
    // so at most one does.
    for (const YearlyReport &report : yearlyReports) {
        if (purpose != QLatin1String(report.request))
            continue;
        ReportRequest prepared;
        prepared.reportTitle = QString::fromLatin1(report.reportTitle);
        prepared.reportFile = QString::fromLatin1(report.reportFile);
        // The prepared request replaces whatever report request the session held before.
        session().report = prepared;
        WindowRequest options;
        options.title = QString::fromLatin1(report.caption);
        options.purpose = purpose;
        options.year = year;
        // The options window gets the purpose and year through the window request, and the titles
        // and report file through the session.
        windows().open(QStringLiteral("WeeklyReportOptions"), options);
    }
}

} // namespace ketora
