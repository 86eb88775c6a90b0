/*
 * Builds, fills and reads the masked date boxes, digit-only PIN boxes and value-carrying combo
 * boxes of the family and child windows, so every window treats them alike. A date box is filled
 * with `showDate`, tested with `dateBoxIsEmpty` and read with `dateOf`. PIN boxes pair `pinBox`
 * with `pinText`, `pinOf` and `showPins`, and combos filled by `fillBillingTypes` are selected and
 * read by the value each entry carries.
 */
#include "records/windows/RecordBoxes.h"

#include "base/Dates.h"
#include "base/TextRules.h"
#include "records/PinCheck.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WindowManager.h"
#include "shell/framework/WorkingWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace ketora::recordboxes {

namespace {

// The display text of a date box with nothing typed: the mask with every position showing its
// blank character.
const QString emptyDate = QStringLiteral("__/__/____");

} // namespace

QLineEdit *dateBox(QWidget *parent, const QString &objectName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    // The year takes two digits or four: a four-digit year is never cut to its first two.
    box->setInputMask(QStringLiteral("99/99/0000;_"));
    // Wide enough for a full date plus 12 pixels of margin.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12);
    return box;
}

void showDate(QLineEdit *box, QDate date)
{
    box->setText(date.isValid() ? dates::format(date, dates::DateText::MonthDayYear) : QString());
}

bool dateBoxIsEmpty(const QLineEdit *box)
{
    return maskedIsEmpty(box->displayText(), emptyDate);
}

// An engaged invalid QDate means the box is empty, and nullopt means text that `parseTyped` cannot
// read, so callers can tell a blank box from a bad one.
std::optional<QDate> dateOf(const QLineEdit *box)
{
    if (dateBoxIsEmpty(box))
        return QDate();
    return dates::parseTyped(box->text());
}

QString invalidDateMessage()
{
    return QStringLiteral("Not a valid Date, please correct.");
}

QLineEdit *pinBox(QWidget *parent, const QString &objectName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    // Digits only; the length is checked as typed and when the box is left.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setEchoMode(QLineEdit::Password);
    // Sized to the width of seven digits plus margin.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    return box;
}

QString pinText(qint64 pin)
{
    // Zero-padded to `pinDigits` digits; `noPin` gives an empty box.
    return pin == noPin ? QString() : QStringLiteral("%1").arg(pin, pinDigits, 10, QLatin1Char('0'));
}

qint64 pinOf(const QLineEdit *box)
{
    // Text that is not a number also reads as 0, since QString::toLongLong returns 0 on failure.
    return box->text().trimmed().toLongLong();
}

void showPins(const QList<QLineEdit *> &boxes, bool shown)
{
    for (QLineEdit *box : boxes)
        box->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void fillBillingTypes(QComboBox *box, bool semiMonthly)
{
    const QStringList names = {QStringLiteral("Hourly"),  QStringLiteral("Daily"),
                               QStringLiteral("Weekly"),
                               semiMonthly ? QStringLiteral("Semimonthly") : QStringLiteral("Biweekly"),
                               QStringLiteral("Monthly"), QStringLiteral("Progressive")};
    box->clear();
    // Each name carries its index, so the fourth entry carries 3 whether it reads Biweekly or
    // Semimonthly.
    for (int type = 0; type < names.size(); ++type)
        box->addItem(names[type], type);
}

// Searches in order and selects the first match; with no match nothing is selected.
bool selectCarried(QComboBox *box, qint64 value)
{
    for (int index = 0; index < box->count(); ++index) {
        if (box->itemData(index).toLongLong() == value) {
            box->setCurrentIndex(index);
            return true;
        }
    }
    box->setCurrentIndex(-1);
    return false;
}

std::optional<qint64> carriedValue(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toLongLong();
}

ListsWindowApi *listsWindow(WindowManager &windows)
{
    // nullptr when no window named CFiles is open or the one found does not implement
    // `ListsWindowApi`.
    return dynamic_cast<ListsWindowApi *>(windows.find(QStringLiteral("CFiles")));
}

bool closeWithoutChild(QWidget *window, Prompter &prompter, qint64 childId)
{
    if (childId != 0)
        return false;
    prompter.information(QStringLiteral("You must first select a child before using this option."));
    window->setEnabled(false);
    // The close is queued rather than done at once, so it runs after the caller, such as a
    // constructor, returns. Because it is tied to the window, it is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, window, &QWidget::close);
    return true;
}

} // namespace ketora::recordboxes
