/*
 * Lists the rate tables of the progressive family, parent or subsidy as chosen by the window's
 * name, and opens an editor on the one clicked. showRate sets the rate that every editor opened
 * later is given, so it has to come before an option is used. Opening a table closes the editor
 * this chooser opened before and places the new one beside the chooser. Copy Rate is enabled only
 * while an hour-table editor it opened is still open. It copies that editor's shown values into
 * other hour tables picked in the CopySchedule window.
 */
#include "billing/windows/ProgressiveChooser.h"

#include "billing/windows/RateEditorLayouts.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Puts the editor beside the chooser, the pair centred across the area, so the chooser's
// options stay in reach while a table is edited.
void placeSideBySide(QWidget *chooser, QWidget *editor)
{
    auto *chooserFrame = qobject_cast<QMdiSubWindow *>(chooser->parentWidget());
    auto *editorFrame = qobject_cast<QMdiSubWindow *>(editor->parentWidget());
    // Left where they are when either window is not in an MDI subwindow or there is no area.
    if (!chooserFrame || !editorFrame || !chooserFrame->mdiArea())
        return;
    const QSize area = chooserFrame->mdiArea()->viewport()->size();
    constexpr int gap = 8;
    const int width = chooserFrame->width() + gap + editorFrame->width();
    const int left = std::max(0, (area.width() - width) / 2);
    const int height = std::max(chooserFrame->height(), editorFrame->height());
    // The editor's height is kept unless the pair would run off the bottom, never above 0; e.g. a
    // 1000-wide area with frames 300 and 400 wide gives width 708 and left 146.
    const int top = std::max(0, std::min(editorFrame->y(), area.height() - height));
    chooserFrame->move(left, top);
    editorFrame->move(left + chooserFrame->width() + gap, top);
}

} // namespace

ProgressiveChooser::ProgressiveChooser(const QString &name, Session &session, Prompter &prompter,
                                       WindowManager &windows, const WindowRequest &request,
                                       QWidget *parent)
    : WorkingWindow(name, session, prompter, windows, request, parent),
      m_subsidy(name == rateeditors::subsidyChooser)
{
    // Subsidy uses tables 0 to 2 and parent rates tables 0 to 6 of this list, in that order.
    const QStringList tables = RateSetup::familyTables(m_subsidy ? Side::Subsidy : Side::Parent,
                                                       BillingType::Progressive);
    if (m_subsidy) {
        setWindowTitle(QStringLiteral("Progressive Subsidy Rates"));
        m_options = {{QStringLiteral("Weekday subsidy"), QStringLiteral(" - Weekdays Subsidy"), tables[0]},
                     {QStringLiteral("Weekend subsidy"), QStringLiteral(" - Weekend Subsidy"), tables[1]},
                     {QStringLiteral("Special subsidy rates"), QStringLiteral(" - Special subsidy rates"),
                      tables[2], false}};
    } else {
        setWindowTitle(QStringLiteral("Progressive rates"));
        const char *const captions[] = {"Days registered/weekdays", "Days not registered/weekdays",
                                        "Days registered/weekends", "Days not registered/weekends",
                                        "Special situations",       "Drop-in rates"};
        for (int i = 0; i < 6; ++i) {
            const QString caption = QLatin1String(captions[i]);
            m_options.append({caption, QStringLiteral(" - ") + caption, tables[i]});
        }
        m_options.append({QStringLiteral("Special Rates"), QStringLiteral(" - Special rates"), tables[6], false});
    }

    m_rateName = new QLabel(this);
    m_rateName->setObjectName(QStringLiteral("rateName"));
    QFont bold = m_rateName->font();
    bold.setBold(true);
    m_rateName->setFont(bold);

    auto *frame = new QGroupBox(QStringLiteral("Rate tables"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QVBoxLayout(frame);
    for (int i = 0; i < m_options.size(); ++i) {
        QRadioButton *table = option(frame, QStringLiteral("Option1_%1").arg(i), m_options[i].caption);
        // The option's index is captured, so each button opens its own table.
        connect(table, &QRadioButton::clicked, this, [this, i] { openEditorOf(i); });
        frameLayout->addWidget(table, 0, Qt::AlignLeft);
        m_optionButtons.append(table);
    }

    m_copyButton = button(QStringLiteral("Copy Rate"), QStringLiteral("Command3D1"));
    // Stays off until an hour-table editor is opened.
    m_copyButton->setEnabled(false);
    QPushButton *cancelButton = button(QStringLiteral("&Cancel"), QStringLiteral("Command3D2"));
    connect(m_copyButton, &QPushButton::clicked, this, &ProgressiveChooser::copyRate);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_copyButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_rateName);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

void ProgressiveChooser::showRate(const RateEditTarget &target)
{
    m_rate = target;
    m_rateName->setText(QStringLiteral("Rate: ") + target.rateName);
}

FieldValues ProgressiveChooser::shownValues() const
{
    const auto *editor = dynamic_cast<const RateEditorApi *>(m_editor.data());
    // Empty when no editor is open or the window is not a RateEditorApi.
    return editor ? editor->shownValues() : FieldValues();
}

void ProgressiveChooser::closeEditor()
{
    // Closing an editor other than by its Ok discards what it did not save.
    if (m_editor && windows().find(m_editor->objectName()) == m_editor)
        m_editor->close();
    m_editor = nullptr;
}

void ProgressiveChooser::openEditorOf(int option)
{
    closeEditor();
    m_choice = option;
    const Option &chosen = m_options[option];
    const QString editorName = chosen.hourTable ? rateeditors::progressiveHours : rateeditors::specialRates;
    WorkingWindow *window = windows().open(editorName);
    if (auto *editor = dynamic_cast<RateEditorApi *>(window)) {
        // The caption is the rate name plus the option's suffix, e.g. a rate "Smith" gives "Smith
        // - Weekend Subsidy"; the chooser's help topic is passed on.
        editor->showRate({chosen.table, m_rate.number, m_rate.rateName,
                          m_rate.rateName + chosen.editorSuffix, helpTopic()});
        m_editor = window;
        placeSideBySide(this, window);
        // When the editor closes, the copy button is checked again and turned off.
        connect(window, &WorkingWindow::windowClosed, this, &ProgressiveChooser::enableCopyRate);
    }
    enableCopyRate();
}

void ProgressiveChooser::enableCopyRate()
{
    // Enabled only while the choice is an hour table and the editor this chooser opened is still
    // the window registered under its name.
    const bool hourTableOpen = m_choice >= 0 && m_options[m_choice].hourTable && m_editor
        && windows().find(m_editor->objectName()) == m_editor;
    m_copyButton->setEnabled(hourTableOpen);
}

void ProgressiveChooser::copyRate()
{
    if (m_choice < 0 || !m_options[m_choice].hourTable || !m_editor)
        return;
    // The values are taken now, from the editor as it stands before the copy window opens.
    const FieldValues values = shownValues();
    QStringList targets;
    QHash<QString, QString> tableOf;
    for (int i = 0; i < m_options.size(); ++i) {
        // Only hour tables share the layout of the hours being copied.
        if (i != m_choice && m_options[i].hourTable) {
            targets.append(m_options[i].caption);
            tableOf.insert(m_options[i].caption, m_options[i].table);
        }
    }
    auto *copyWindow = dynamic_cast<CopyRateApi *>(windows().openModal(QStringLiteral("CopySchedule")));
    if (!copyWindow)
        return;
    const qint64 number = m_rate.number;
    const bool subsidy = m_subsidy;
    Session &session = this->session();
    Prompter &prompter = this->prompter();
    copyWindow->offerRateCopy(m_options[m_choice].caption, targets,
                              [&session, &prompter, number, subsidy, values, tableOf](const QStringList &chosen) {
                                  QStringList tables;
                                  // Each chosen caption is turned back into its table through the
                                  // map built above.
                                  for (const QString &caption : chosen)
                                      tables.append(tableOf.value(caption));
                                  try {
                                      RateSetup(session.dataFolder, subsidy ? Side::Subsidy : Side::Parent)
                                          .copyToTables(number, values, tables);
                                  } catch (const StoreError &error) {
                                      // A store error is shown and the copy stops there.
                                      prompter.error(error.text());
                                  }
                              });
}

void ProgressiveChooser::closeEvent(QCloseEvent *event)
{
    WorkingWindow::closeEvent(event);
    // The editor is closed only when the close was accepted by the base class.
    if (event->isAccepted())
        closeEditor();
}

} // namespace ketora
