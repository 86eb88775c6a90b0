/*
 * Builds a rate editor from a layout chosen by window name, shows one stored rate row in it and
 * writes the inputs back. The constructor asks buildInputs for one widget per layout field, either
 * a line box or a check box, and lays them out in columns. showRate then reads the row named by
 * the target and fills every input, and save() checks each box before handing shownValues() to the
 * rate setup. Ok on a progressive hour or special-rate editor also closes both progressive
 * choosers, and the daily editor can open the additional-days editor on the same rate.
 */
#include "billing/windows/RateEditor.h"

#include "base/Money.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Returns empty text for a null field, so a not-set value shows as an empty box, which
// shownValues() turns back into not set.
QString shownNumber(const Row &row, const RateInput &input)
{
    if (row.isNull(input.field))
        return QString();
    const Money value = Money::fromDouble(row.number(input.field));
    // Amounts in whole cents show both decimals, as prices are written.
    if (input.kind == RateFieldKind::Amount && value == value.roundedToCents())
        return value.toFixedText();
    return value.toPlainText();
}

QString inputPattern(RateFieldKind kind)
{
    // The grace period takes a minus sign, so a value below 0 can be typed and refused.
    return kind == RateFieldKind::GracePeriod ? QStringLiteral("-?\\d{0,4}(\\.\\d{0,2})?")
                                              : QStringLiteral("\\d{0,7}(\\.\\d{0,4})?");
}

// Reads and writes the subsidy rates when the session is in subsidy mode, and the parent rates
// otherwise.
RateSetup rateSetup(const Session &session)
{
    return RateSetup(session.dataFolder, session.subsidyRateMode ? Side::Subsidy : Side::Parent);
}

} // namespace

RateEditor::RateEditor(const QString &name, Session &session, Prompter &prompter,
                       WindowManager &windows, const WindowRequest &request, QWidget *parent)
    : EditingWindow(name, session, prompter, windows, request, parent),
      m_layout(rateEditorLayout(name, session.center.useSemiMonthly))
{
    setWindowTitle(m_layout.caption);
    m_rateName = new QLabel(this);
    m_rateName->setObjectName(QStringLiteral("rateName"));
    QFont bold = m_rateName->font();
    bold.setBold(true);
    m_rateName->setFont(bold);

    auto *inputs = new QGridLayout;
    inputs->setHorizontalSpacing(10);
    buildInputs();
    // Rows per column, rounded up: the progressive hour table has 25 inputs in 3 columns, so (25 +
    // 2) / 3 gives 9 rows, and input 9 starts grid column 3, since each layout column takes a
    // label, an input and a gap.
    const int rows = static_cast<int>((m_layout.fields.size() + m_layout.columns - 1) / m_layout.columns);
    for (int i = 0; i < m_layout.fields.size(); ++i) {
        const int row = i % rows;
        const int column = 3 * (i / rows);
        auto *label = new QLabel(m_layout.fields[i].label, this);
        // buildInputs keeps m_boxes and m_checks the same length as the fields, with exactly one
        // of the two set at each index, so this picks whichever exists.
        QWidget *input = m_boxes[i] ? static_cast<QWidget *>(m_boxes[i]) : m_checks[i];
        label->setBuddy(input);
        inputs->addWidget(label, row, column);
        inputs->addWidget(input, row, column + 1);
        // Column - 1 is the empty gap column after the previous input, kept at least 18 pixels
        // wide.
        if (column > 0)
            inputs->setColumnMinimumWidth(column - 1, 18);
    }

    const DialogButtons dialog = dialogButtons();

    auto *buttons = new QHBoxLayout;
    if (m_layout.hasAdditionalDays) {
        QPushButton *moreDays = button(QStringLiteral("Additional Days"), QStringLiteral("Command3D3"));
        connect(moreDays, &QPushButton::clicked, this, &RateEditor::openAdditionalDays);
        buttons->addWidget(moreDays);
    }
    buttons->addStretch();
    buttons->addWidget(dialog.ok);
    buttons->addWidget(dialog.cancel);
    buttons->addWidget(dialog.help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_rateName);
    layout->addLayout(inputs);
    layout->addStretch();
    layout->addLayout(buttons);
}

void RateEditor::buildInputs()
{
    // Boxes and check boxes are numbered separately, boxes from Text1_0 and check boxes from
    // Check1, each counting only its own kind.
    int boxIndex = 0;
    int checkIndex = 0;
    for (const RateInput &input : m_layout.fields) {
        if (input.kind == RateFieldKind::Flag) {
            auto *check = new QCheckBox(QStringLiteral("days"), this);
            check->setObjectName(QStringLiteral("Check%1").arg(++checkIndex));
            m_boxes.append(nullptr);
            m_checks.append(check);
            continue;
        }
        QLineEdit *box = numberBox(QStringLiteral("Text1_%1").arg(boxIndex++), inputPattern(input.kind));
        if (input.kind == RateFieldKind::GracePeriod)
            connect(box, &QLineEdit::textEdited, this, [this, box] { keepGracePeriodInRange(box); });
        m_boxes.append(box);
        m_checks.append(nullptr);
    }
}

QString RateEditor::gracePeriodMessage()
{
    return QStringLiteral("Invalid entry - must be between 0-59");
}

void RateEditor::showRate(const RateEditTarget &target)
{
    m_target = target;
    // An empty caption keeps the title set from the layout.
    if (!target.caption.isEmpty())
        setWindowTitle(target.caption);
    m_rateName->setText(QStringLiteral("Rate: ") + target.rateName);
    std::optional<Row> row;
    try {
        row = rateSetup(session()).read(target.table, target.number);
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    for (int i = 0; i < m_layout.fields.size(); ++i) {
        const RateInput &input = m_layout.fields[i];
        if (m_checks[i])
            m_checks[i]->setChecked(row && row->boolean(input.field));
        else
            m_boxes[i]->setText(row ? shownNumber(*row, input) : QString());
    }
}

FieldValues RateEditor::shownValues() const
{
    FieldValues values;
    for (int i = 0; i < m_layout.fields.size(); ++i) {
        const QString &field = m_layout.fields[i].field;
        if (m_checks[i]) {
            values.append({field, m_checks[i]->isChecked()});
            continue;
        }
        bool ok = false;
        const double number = m_boxes[i]->text().toDouble(&ok);
        // An empty box is "not set": the billing run leaves such a setting out.
        values.append({field, ok ? QVariant(number) : QVariant()});
    }
    return values;
}

void RateEditor::keepGracePeriodInRange(QLineEdit *box)
{
    bool ok = false;
    const double minutes = box->text().toDouble(&ok);
    // Text that is not yet a number, such as a lone minus sign or an empty box, is left alone so
    // typing can go on; "-5" or "75" is replaced by 59 with a warning.
    if (!ok || (minutes >= 0 && minutes <= 59))
        return;
    prompter().warning(gracePeriodMessage());
    box->setText(QStringLiteral("59"));
    box->setFocus(Qt::OtherFocusReason);
}

void RateEditor::openAdditionalDays()
{
    WorkingWindow *window = windows().openModal(rateeditors::additionalDays);
    // The opened window is used only if it implements RateEditorApi; it gets the same table and
    // rate number with its own caption.
    if (auto *editor = dynamic_cast<RateEditorApi *>(window)) {
        RateEditTarget target = m_target;
        target.caption = QStringLiteral("Additional Days");
        editor->showRate(target);
    }
}

bool RateEditor::save()
{
    // A box that holds something other than a number is refused, never stored as not set.
    for (QLineEdit *box : std::as_const(m_boxes)) {
        // Only the check matters here; the parsed number is discarded and read again by
        // shownValues(). Null entries stand for check boxes and are skipped.
        std::optional<double> number;
        if (box && !takeNumber(box, number))
            return false;
    }
    // The whole row of inputs is saved under the target's table and rate number in one call.
    rateSetup(session()).save(m_target.table, m_target.number, shownValues());
    return true;
}

void RateEditor::saved()
{
    // Set only for the progressive hour and special-rate layouts; a chooser that windows().find
    // does not return is skipped.
    if (m_layout.closesChoosers) {
        for (const QString &chooser : {rateeditors::chooser, rateeditors::subsidyChooser}) {
            if (WorkingWindow *window = windows().find(chooser))
                window->close();
        }
    }
}

} // namespace ketora
