/*
 * Drives the window where families, children and one of the offered periods are chosen for a
 * billing run, with options to post, print and bill tuitions. Choosing a family lists its children
 * already selected, and a family with listed children cannot be left out with one click.
 * startBilling turns the choices into a BillingRequest and runs it through runWithProgress, which
 * disables the controls and streams charged children into the result list. The run is repeated
 * after each question the user answers yes. The final result replaces the streamed rows with the
 * full list, totals, unposted families and warnings, and can open the billing sheet.
 */
#include "billing/windows/BillingFrontEnd.h"

#include "attendance/windows/AttendanceWindowNames.h"
#include "base/TextRules.h"
#include "billing/BillingChildList.h"
#include "billing/BillingChoices.h"
#include "billing/BillingPeriods.h"
#include "billing/ResultList.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/BusyCursor.h"
#include "shell/framework/ProperCaseBox.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace ketora {

namespace {

// Item data slots. idRole holds the client id on family items and the child id on child items. The
// other three are set only on child items; familyRole names the family whose selection listed the
// child.
constexpr int idRole = Qt::UserRole;
constexpr int rateRole = Qt::UserRole + 1;
constexpr int subsidyRole = Qt::UserRole + 2;
constexpr int familyRole = Qt::UserRole + 3;

// In MultiSelection each click toggles one item without a modifier key.
QListWidget *multiSelectionList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

QGroupBox *framed(QWidget *parent, const QString &title, QLayout *content)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setLayout(content);
    return frame;
}

} // namespace

BillingFrontEnd::BillingFrontEnd(Session &session, Prompter &prompter, WindowManager &windows,
                                 const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("BillingFrontEnd"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Bill Individuals"));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("MaskedEdit1"));
    m_search->setPlaceholderText(QStringLiteral("Type a family name"));
    keepProperCase(m_search);
    m_families = multiSelectionList(this, QStringLiteral("List1"));
    // Clicks reach the viewport, not the list itself, so the filter goes there for eventFilter to
    // see them.
    m_families->viewport()->installEventFilter(this);
    QPushButton *selectAll = button(QStringLiteral("Select &all"), QStringLiteral("Command1"));
    QPushButton *selectNone = button(QStringLiteral("Select &none"), QStringLiteral("Command2"));
    auto *familyButtons = new QHBoxLayout;
    familyButtons->addWidget(selectAll);
    familyButtons->addWidget(selectNone);
    auto *familyLayout = new QVBoxLayout;
    familyLayout->addWidget(m_search);
    familyLayout->addWidget(m_families);
    familyLayout->addLayout(familyButtons);

    m_children = multiSelectionList(this, QStringLiteral("List2"));
    auto *childLayout = new QVBoxLayout;
    childLayout->addWidget(m_children);

    m_periods = new QListWidget(this);
    m_periods->setObjectName(QStringLiteral("List3"));
    m_firstDay = new QLabel(this);
    m_firstDay->setObjectName(QStringLiteral("Label4"));
    m_lastDay = new QLabel(this);
    m_lastDay->setObjectName(QStringLiteral("Label5"));
    auto *chosenDays = new QGridLayout;
    chosenDays->addWidget(new QLabel(QStringLiteral("From:"), this), 0, 0);
    chosenDays->addWidget(m_firstDay, 0, 1);
    chosenDays->addWidget(new QLabel(QStringLiteral("To:"), this), 1, 0);
    chosenDays->addWidget(m_lastDay, 1, 1);
    chosenDays->setColumnStretch(1, 1);
    auto *periodLayout = new QVBoxLayout;
    periodLayout->addWidget(m_periods);
    periodLayout->addLayout(chosenDays);

    m_post = new QCheckBox(QStringLiteral("Post"), this);
    m_post->setObjectName(QStringLiteral("SSCheck1"));
    m_print = new QCheckBox(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("SSCheck2"));
    m_tuitions = new QCheckBox(QStringLiteral("Tuitions"), this);
    m_tuitions->setObjectName(QStringLiteral("SSCheck3"));
    // An assistant may look at a billing but not store one.
    m_post->setEnabled(session.may(Action::PostBilling));
    m_tuitions->setEnabled(session.may(Action::PostBilling));
    m_start = button(QStringLiteral("&Start"), QStringLiteral("Command3D1"));
    m_start->setDefault(true);
    QPushButton *exitButton = button(QStringLiteral("E&xit"), QStringLiteral("Command3D2"));
    QPushButton *help = helpButton();
    auto *runLayout = new QVBoxLayout;
    runLayout->addWidget(m_post);
    runLayout->addWidget(m_print);
    runLayout->addWidget(m_tuitions);
    runLayout->addStretch();
    runLayout->addWidget(m_start);
    runLayout->addWidget(exitButton);
    runLayout->addWidget(help);

    // The result list: a row for each child charged, in columns under headings that stay
    // in place while the rows scroll; the whole name takes the room the figures leave.
    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("List5"));
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->setHeaderLabels(resultHeadings());
    QHeaderView *headings = m_results->header();
    headings->setStretchLastSection(false);
    headings->setSectionsMovable(false);
    headings->setSectionResizeMode(0, QHeaderView::Stretch);
    // Each figure column is as wide as a large bracketed amount plus 16 pixels and has a fixed
    // size, so only the name column stretches.
    const int figureWidth = m_results->fontMetrics().horizontalAdvance(QStringLiteral("($99,999.99)")) + 16;
    for (int column = 1; column < resultHeadings().size(); ++column) {
        m_results->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        headings->setSectionResizeMode(column, QHeaderView::Fixed);
        headings->resizeSection(column, figureWidth);
    }
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setFormat(QStringLiteral("%v of %m families billed"));
    m_progress->setVisible(false);
    auto *resultLayout = new QVBoxLayout;
    resultLayout->addWidget(m_results);
    resultLayout->addWidget(m_progress);

    auto *top = new QHBoxLayout;
    top->addWidget(framed(this, QStringLiteral("Families"), familyLayout), 3);
    top->addWidget(framed(this, QStringLiteral("Children"), childLayout), 3);
    top->addWidget(framed(this, QStringLiteral("Billing period"), periodLayout), 3);
    top->addWidget(framed(this, QStringLiteral("Run"), runLayout), 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(framed(this, QStringLiteral("Results"), resultLayout), 2);
    resize(940, 620);

    // setRunning disables all of these during a run; the result list stays usable.
    m_controls = {m_search, m_families, m_children, m_periods, m_post, m_print, m_tuitions,
                  m_start, exitButton, selectAll, selectNone};
    connect(m_search, &QLineEdit::textEdited, this, &BillingFrontEnd::selectMatchingFamilies);
    connect(m_families, &QListWidget::itemSelectionChanged, this, &BillingFrontEnd::followFamilySelection);
    connect(m_children, &QListWidget::itemSelectionChanged, this, &BillingFrontEnd::followChildSelection);
    connect(m_periods, &QListWidget::currentRowChanged, this, &BillingFrontEnd::choosePeriod);
    connect(selectAll, &QPushButton::clicked, this, &BillingFrontEnd::selectAllFamilies);
    connect(selectNone, &QPushButton::clicked, this, &BillingFrontEnd::selectNoFamilies);
    connect(m_start, &QPushButton::clicked, this, &BillingFrontEnd::startBilling);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);

    // The attendance review writes the events a run reads.
    if (WorkingWindow *times = windows.find(window::TimesReviewEdit))
        times->close();
    // The connections above come first, so making the default period current here already fills
    // the From and To labels through choosePeriod.
    loadPeriods();
    loadFamilies();
    // loadFamilies blocks signals only while it fills the list, so selecting the session's current
    // family here runs followFamilySelection, which lists that family's children.
    for (int row = 0; row < m_families->count(); ++row) {
        QListWidgetItem *item = m_families->item(row);
        if (item->data(idRole).toLongLong() == session.currentClientId) {
            item->setSelected(true);
            m_families->scrollToItem(item);
        }
    }
}

// Shown by followFamilySelection when it puts back a family the user tried to leave out.
QString BillingFrontEnd::familyDeselectedMessage()
{
    return QStringLiteral("You must click & unhighlight each child in the family to stop them from billing.");
}

void BillingFrontEnd::loadPeriods()
{
    m_periodChoices = billingPeriods(session().center.defaultPeriodLength, session().clock.today());
    for (const dates::Period &period : m_periodChoices)
        m_periods->addItem(dates::periodText(period));
    // Making the row current emits currentRowChanged, which runs choosePeriod.
    m_periods->setCurrentRow(defaultBillingPeriodIndex);
}

void BillingFrontEnd::choosePeriod()
{
    const int row = m_periods->currentRow();
    // A row of -1, as when no item is current, leaves the labels as they are.
    if (row < 0 || row >= m_periodChoices.size())
        return;
    const dates::Period &period = m_periodChoices[row];
    m_firstDay->setText(dates::format(period.first, dates::DateText::MonthDayYearDashed));
    m_lastDay->setText(dates::format(period.last, dates::DateText::MonthDayYearDashed));
    // The period's time files are left as they are: an empty one made here would hide that a
    // month's attendance is missing, and the run refuses to post without it.
}

void BillingFrontEnd::loadFamilies()
{
    // Blocking signals keeps the clearing and refilling from running followFamilySelection, so
    // m_selectedFamilies is emptied by hand to match.
    const QSignalBlocker blocker(m_families);
    m_families->clear();
    m_selectedFamilies.clear();
    try {
        for (const BillingFamily &family : billingFamilies(session().dataFolder)) {
            auto *item = new QListWidgetItem(family.text, m_families);
            item->setData(idRole, family.clientId);
        }
    } catch (const StoreError &error) {
        // A read error leaves in the list whatever families were added before it.
        prompter().error(error.text());
    }
    // The first family becomes the current item without being selected (NoUpdate).
    if (m_families->count() > 0)
        m_families->selectionModel()->setCurrentIndex(m_families->model()->index(0, 0),
                                                      QItemSelectionModel::NoUpdate);
}

bool BillingFrontEnd::hasListedChildren(qint64 clientId) const
{
    // A family counts as having listed children when any child item carries its client id in
    // familyRole.
    for (int row = 0; row < m_children->count(); ++row) {
        if (m_children->item(row)->data(familyRole).toLongLong() == clientId)
            return true;
    }
    return false;
}

void BillingFrontEnd::followFamilySelection()
{
    // The list's selection is compared with m_selectedFamilies, the selection recorded last time,
    // to find families just chosen and families just left out.
    QSet<qint64> selected;
    QList<qint64> newlySelected;
    bool keptFamily = false;
    for (int row = 0; row < m_families->count(); ++row) {
        QListWidgetItem *item = m_families->item(row);
        const qint64 clientId = item->data(idRole).toLongLong();
        // A family left out while it still has children in the list is selected again. A family
        // with no listed children is simply dropped.
        if (!item->isSelected() && m_selectedFamilies.contains(clientId) && hasListedChildren(clientId)) {
            // Leaving a family out takes its children out one by one, so nobody is dropped
            // from a billing by a stray click.
            const QSignalBlocker blocker(m_families);
            item->setSelected(true);
            keptFamily = true;
        }
        if (!item->isSelected())
            continue;
        selected.insert(clientId);
        if (!m_selectedFamilies.contains(clientId))
            newlySelected.append(clientId);
    }
    // Families that were put back stay in the recorded selection, so a later call does not treat
    // them as newly chosen.
    m_selectedFamilies = selected;
    // Only families chosen since the last call have their children looked up.
    if (!newlySelected.isEmpty())
        addChildrenOf(newlySelected);
    if (keptFamily)
        prompter().information(familyDeselectedMessage());
}

void BillingFrontEnd::addChildrenOf(const QList<qint64> &clientIds)
{
    // All the families' children are read in one call; on a read error none is added.
    QHash<qint64, QList<BillingChildEntry>> entries;
    try {
        entries = billingChildEntries(session().dataFolder, clientIds);
    } catch (const StoreError &error) {
        prompter().error(error.text());
        return;
    }
    // Children listed by an earlier call are not added again.
    QSet<qint64> listed;
    for (int row = 0; row < m_children->count(); ++row)
        listed.insert(m_children->item(row)->data(idRole).toLongLong());
    {
        // With signals blocked, followChildSelection does not run for each new item, so the
        // selected count is set by hand below.
        const QSignalBlocker blocker(m_children);
        for (qint64 clientId : clientIds) {
            for (const BillingChildEntry &entry : entries.value(clientId)) {
                if (listed.contains(entry.chosen.childId))
                    continue;
                auto *item = new QListWidgetItem(entry.text, m_children);
                item->setData(idRole, entry.chosen.childId);
                item->setData(rateRole, entry.chosen.listedRate);
                item->setData(subsidyRole, entry.chosen.listedSubsidy);
                item->setData(familyRole, clientId);
                // New children start selected, so choosing a family bills all its children unless
                // some are clicked off.
                item->setSelected(true);
            }
        }
    }
    // This total becomes the base against which followChildSelection notices a child being clicked
    // off.
    m_selectedChildCount = static_cast<int>(m_children->selectedItems().size());
}

void BillingFrontEnd::followChildSelection()
{
    const int selected = static_cast<int>(m_children->selectedItems().size());
    // Any drop in selected children clears the all-families flag. Selecting children again never
    // sets it back.
    if (selected < m_selectedChildCount)
        m_allFamiliesSelected = false;
    m_selectedChildCount = selected;
}

void BillingFrontEnd::selectMatchingFamilies()
{
    // This is a case-insensitive prefix match: typing "sm" selects every family whose text starts
    // with "SM", "Sm" and so on.
    const QString typed = m_search->text().toUpper();
    // An empty box does nothing. Typing only ever adds families and never deselects one.
    if (typed.isEmpty())
        return;
    {
        const QSignalBlocker blocker(m_families);
        for (int row = 0; row < m_families->count(); ++row) {
            QListWidgetItem *item = m_families->item(row);
            if (item->text().toUpper().startsWith(typed)) {
                item->setSelected(true);
                m_families->scrollToItem(item);
            }
        }
    }
    // Signals were blocked while matching, so the selection is followed once here, reading all the
    // matched families' children in one call.
    followFamilySelection();
}

void BillingFrontEnd::selectAllFamilies()
{
    {
        BusyCursor busy;
        const QSignalBlocker blocker(m_families);
        m_families->selectAll();
    }
    followFamilySelection();
    // The flag is set after followFamilySelection, which blocks the children list's signals, so
    // nothing clears it on the way. A later child clicked off does clear it.
    m_allFamiliesSelected = true;
}

void BillingFrontEnd::selectNoFamilies()
{
    // Reloading clears the family selection with signals blocked, so the rule that puts families
    // back does not apply.
    loadFamilies();
    const QSignalBlocker blocker(m_children);
    // Unlike leaving out one family, this removes every child from the list.
    m_children->clear();
    m_selectedChildCount = 0;
    m_allFamiliesSelected = false;
}

BillingRequest BillingFrontEnd::currentRequest()
{
    BillingRequest request;
    const int period = m_periods->currentRow();
    // Without a valid current row the request keeps its default period.
    if (period >= 0 && period < m_periodChoices.size())
        request.period = m_periodChoices[period];
    for (int row = 0; row < m_families->count(); ++row) {
        if (m_families->item(row)->isSelected())
            request.families.append(m_families->item(row)->data(idRole).toLongLong());
    }
    for (int row = 0; row < m_children->count(); ++row) {
        const QListWidgetItem *item = m_children->item(row);
        if (!item->isSelected())
            continue;
        const ChosenChild child{item->data(idRole).toLongLong(), item->data(rateRole).toLongLong(),
                                item->data(subsidyRole).toLongLong()};
        // Children are keyed by child id, each with the rate and subsidy stored on its item when
        // it was listed.
        request.children.insert(child.childId, child);
    }
    request.post = m_post->isChecked();
    request.print = m_print->isChecked();
    request.tuitions = m_tuitions->isChecked();
    request.allFamiliesSelected = m_allFamiliesSelected;
    request.today = session().clock.today();
    return request;
}

void BillingFrontEnd::setRunning(bool running)
{
    m_running = running;
    for (QWidget *control : std::as_const(m_controls))
        control->setEnabled(!running);
    // Turning everything back on would also enable Post and Tuitions for a user without the
    // posting right, so those two follow the session's permission again.
    if (!running) {
        m_post->setEnabled(session().may(Action::PostBilling));
        m_tuitions->setEnabled(session().may(Action::PostBilling));
    }
    m_progress->setVisible(running);
}

void BillingFrontEnd::showProgress(const BillingProgress &progress)
{
    // The maximum comes from each report and replaces the range runWithProgress set at the start.
    m_progress->setMaximum(progress.families);
    m_progress->setValue(progress.familiesDone);
    // Families are stored in batches: a family counts as posted once its batch is committed.
    m_familiesPosted = progress.familiesPosted;
    if (m_post->isChecked())
        m_progress->setFormat(QStringLiteral("%v of %m families billed, %1 posted").arg(progress.familiesPosted));
    // Only the children new in this report are added, and only those isListedInResults accepts.
    // showResult replaces these rows later.
    for (const ChildBill &child : progress.newChildren) {
        if (isListedInResults(child))
            addResultRow(child);
    }
    m_results->scrollToBottom();
    // Repaints and the frame's own events go on; clicks wait until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BillingResult BillingFrontEnd::runWithProgress(const BillingRequest &request)
{
    // The guard ends the running state whether runBilling returns or throws, so the controls come
    // back either way.
    struct RunningGuard {
        BillingFrontEnd *window;
        ~RunningGuard() { window->setRunning(false); }
    } guard{this};
    setRunning(true);
    m_familiesPosted = 0;
    m_progress->setFormat(request.post ? QStringLiteral("%v of %m families billed, 0 posted")
                                       : QStringLiteral("%v of %m families billed"));
    // The maximum is at least 1, because a range of 0 to 0 would make QProgressBar show a busy
    // indicator when no family is chosen.
    m_progress->setRange(0, std::max<qsizetype>(1, request.families.size()));
    m_progress->setValue(0);
    return runBilling(session().dataFolder, request,
                      [this](const BillingProgress &progress) { showProgress(progress); });
}

void BillingFrontEnd::startBilling()
{
    // A second start while a run is in progress is ignored.
    if (m_running)
        return;
    // Post and Tuitions are disabled where the mode may not store a billing; a run that asks
    // for them all the same is refused before anything is computed.
    if ((m_post->isChecked() || m_tuitions->isChecked()) && !session().may(Action::PostBilling)) {
        prompter().error(userRightsMessage());
        return;
    }
    m_results->clear();
    BillingRequest request = currentRequest();
    BillingResult result;
    try {
        {
            BusyCursor busy;
            result = runWithProgress(request);
        }
        // Each yes lets the run go on to its next question, if it has one.
        while (result.outcome == BillingResult::Outcome::AskFirst
               && !request.answeredYes.contains(result.asked)) {
            // A no ends the attempt and leaves the rows streamed so far on screen. If the run asks
            // a question that was already answered, the loop ends, and the outcome test below then
            // shows nothing.
            if (!prompter().askYesNo(result.question, result.questionTitle))
                return;
            // The recorded answer goes into the request, so the next run does not ask that
            // question again.
            request.answeredYes.append(result.asked);
            // This busy cursor lasts for one run only, so the cursor is normal again when the next
            // question is asked.
            BusyCursor busy;
            result = runWithProgress(request);
        }
    } catch (const Refusal &refusal) {
        // A refusal is shown as it is. Store errors and other errors also report, through
        // postedBeforeFailure, how many families were already posted.
        showRefusal(refusal);
        return;
    } catch (const StoreError &error) {
        prompter().error(error.text() + postedBeforeFailure());
        return;
    } catch (const std::exception &error) {
        prompter().error(QString::fromUtf8(error.what()) + postedBeforeFailure());
        return;
    }
    // A run that did not complete shows no result and no warnings.
    if (result.outcome != BillingResult::Outcome::Completed)
        return;
    showResult(request, result);
    // Each warning appears both as a line in the result list and as its own prompt.
    for (const QString &warning : std::as_const(result.warnings))
        prompter().warning(warning);
    if (request.print)
        printBillingSheet(result);
    // The families and children stay chosen, so a preview can be followed by a posting.
}

// What a run that stopped on an error had already stored: the batches committed before it.
QString BillingFrontEnd::postedBeforeFailure() const
{
    // m_familiesPosted is reset when each run starts and is updated by showProgress, so this
    // counts only the run that failed.
    if (m_familiesPosted == 0)
        return QString();
    return QStringLiteral("\n\n%1 of the families were posted before the error; the others were not.")
        .arg(m_familiesPosted);
}

void BillingFrontEnd::addResultRow(const ChildBill &child)
{
    auto *row = new QTreeWidgetItem(m_results, resultFields(child));
    // Every column after the name is right-aligned, as the headings are.
    for (int column = 1; column < row->columnCount(); ++column)
        row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// A line of its own across the columns: a total, what was posted, a family not posted.
void BillingFrontEnd::addResultNote(const QString &text)
{
    auto *row = new QTreeWidgetItem(m_results, QStringList{text});
    // Spanning gives the note the whole width instead of cutting it to the name column.
    row->setFirstColumnSpanned(true);
}

void BillingFrontEnd::showResult(const BillingRequest &request, const BillingResult &result)
{
    // The run's whole result replaces what came in while it ran.
    m_results->clear();
    for (const ChildBill &child : result.children) {
        if (isListedInResults(child))
            addResultRow(child);
    }
    // The blank note separates the children from the totals.
    addResultNote(QString());
    for (const QString &total : resultTotalLines(result.centerCharges, result.centerSubsidy))
        addResultNote(total);
    if (request.post)
        addResultNote(resultPostedLine(result.posted.families, result.posted.charges, result.posted.subsidy));
    QHash<qint64, QString> familyText;
    for (int row = 0; row < m_families->count(); ++row)
        familyText.insert(m_families->item(row)->data(idRole).toLongLong(), m_families->item(row)->text());
    for (const FamilyNotPosted &family : result.notPosted) {
        // A family not in the families list is shown by its client id.
        const QString name = familyText.value(family.clientId, QString::number(family.clientId));
        addResultNote(QStringLiteral("NOT POSTED: %1 - %2").arg(name, family.reason));
    }
    for (const QString &warning : result.warnings)
        addResultNote(warning);
    // The last note becomes current. At least the blank line and the two totals are always
    // present, so the index is never -1.
    m_results->setCurrentItem(m_results->topLevelItem(m_results->topLevelItemCount() - 1));
}

void BillingFrontEnd::printBillingSheet(const BillingResult &result)
{
    // A run with no report file prints nothing.
    if (result.reportFile.isEmpty())
        return;
    ReportRequest report;
    report.reportFile = result.reportFile;
    report.reportSelection = result.reportSelection;
    report.reportCaption = result.reportCaption;
    // The report is passed on through session().report before the viewer is shown.
    session().report = report;
    windows().showReport();
    // The viewer has the layout now; the next report names its own.
    session().report.reportFile.clear();
}

void BillingFrontEnd::closeEvent(QCloseEvent *event)
{
    // showProgress still lets non-input events through during a run, so a close request can arrive
    // then. It is ignored.
    if (m_running) {
        event->ignore();
        return;
    }
    WorkingWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The report selection is cleared only once the close has been accepted.
    session().report.reportSelection.clear();
}

bool BillingFrontEnd::eventFilter(QObject *watched, QEvent *event)
{
    // After a click in the family list the user can type the next name straight away.
    if (watched == m_families->viewport() && event->type() == QEvent::MouseButtonRelease)
        m_search->setFocus(Qt::MouseFocusReason);
    // The event is passed on to WorkingWindow::eventFilter instead of being consumed here.
    return WorkingWindow::eventFilter(watched, event);
}

} // namespace ketora
