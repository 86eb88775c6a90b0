/*
 * Window that runs the immunization notices: the user ticks time-clock notes, letters or both, and
 * may give a screening number of months. save checks the choice and the number, then runs
 * runImmunizationNotices on the data folder with today's date. It warns about families whose notes
 * were cut short and records whether letters should follow. saved then opens the DueNotice report
 * only when that flag is set.
 */
#include "records/windows/ImmunizationNotices.h"

#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/BusyCursor.h"
#include "shell/framework/WindowManager.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ketora {

ImmunizationNotices::ImmunizationNotices(Session &session, Prompter &prompter, WindowManager &windows,
                                         const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("ImmunizationNotices"), session, prompter, windows, request, parent)
{
    auto *frame = new QGroupBox(QStringLiteral("Select Action:"), this);
    auto *actions = new QVBoxLayout(frame);
    m_notes = new QCheckBox(QStringLiteral("Timeclock Notes"), frame);
    m_notes->setObjectName(QStringLiteral("SSCheck1_0"));
    m_letters = new QCheckBox(QStringLiteral("Generate Letters"), frame);
    m_letters->setObjectName(QStringLiteral("SSCheck1_1"));
    actions->addWidget(m_notes, 0, Qt::AlignLeft);
    actions->addWidget(m_letters, 0, Qt::AlignLeft);
    // The pattern allows up to three digits, so the screening number runs from 0 to 999 months.
    m_screening = numberBox(QStringLiteral("MaskEdBox1"), QStringLiteral("[0-9]{0,3}"), 60);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Advanced Screening Number (in Months)"), m_screening);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(form);
    layout->addLayout(dialogButtonRow(QStringLiteral("SSCommand1"), QStringLiteral("SSCommand2"), Help::None));
    setWindowTitle(QStringLiteral("Immunization Notices"));
}

QString ImmunizationNotices::noActionMessage()
{
    return QStringLiteral("You must select an action before checking Immunzation status.");
}

bool ImmunizationNotices::save()
{
    // With neither box ticked nothing runs and save returns false.
    if (!m_notes->isChecked() && !m_letters->isChecked()) {
        prompter().information(noActionMessage());
        return false;
    }
    std::optional<qint64> months;
    // A false return stops the save before anything runs. An empty box leaves months unset, so the
    // screening is 0 months.
    if (!takeWholeNumber(m_screening, months))
        return false;
    NoticeOptions options;
    options.timeclockNotes = m_notes->isChecked();
    options.letters = m_letters->isChecked();
    options.screeningMonths = static_cast<int>(months.value_or(0));
    NoticesResult result;
    {
        // The busy cursor lives only in this block, so it is gone before any message box below
        // appears.
        BusyCursor busy;
        result = runImmunizationNotices(session().dataFolder, options, session().clock.today());
    }
    // Each shortened family adds one indented line under the warning, and the count of kept
    // characters comes from kNoteKeptLength.
    if (!result.shortenedFamilies.isEmpty()) {
        QStringList families;
        for (const FamilyNote &family : result.shortenedFamilies)
            families.append(QStringLiteral("    ") + family.familyName);
        prompter().warning(QStringLiteral("These families' time-clock notes were too long to take the notice whole; "
                                          "each keeps its first %1 characters before it:\n")
                               .arg(kNoteKeptLength)
                           + families.join(QLatin1Char('\n')));
    }
    // There are three cases. Letters with at least one child due shows no message here, since
    // saved shows the report. Letters with no child due says so. Notes alone says "Finished".
    m_showLetters = options.letters && !result.children.isEmpty();
    if (options.letters && result.children.isEmpty())
        prompter().information(QStringLiteral("No child is due an immunization."));
    else if (!options.letters)
        prompter().information(QStringLiteral("Finished"));
    return true;
}

void ImmunizationNotices::saved()
{
    // m_showLetters holds what the last save decided; when it is false no report opens.
    if (!m_showLetters)
        return;
    ReportRequest report;
    report.reportFile = QStringLiteral("DueNotice.rpt");
    report.reportTitle = QStringLiteral("Immunizations Due Notice");
    // The report request is handed over through the session before showReport is asked to open it.
    session().report = report;
    windows().showReport();
}

} // namespace ketora
