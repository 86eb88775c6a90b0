/*
 * Implements the input-box kit: InputBox::problem() decides whether a box reports blankProblem()
 * or textProblem(), and each subclass supplies its mask or validator, its blank test and its
 * reader. The masked boxes (time, date, phone) count an untouched mask as blank by comparing their
 * shown text with the empty mask. Number boxes limit typing with a validator built from Digits,
 * except AmountBox, which takes any text and checks the same pattern when it reads. DateBox
 * remembers the date and text setDate last showed, so a stored date reads back unchanged, and it
 * tidies a readable typed date into its own shape when left or on Enter.
 */
#include "shell/framework/InputBoxes.h"

#include "base/ClockTime.h"
#include "base/Dates.h"
#include "base/TextRules.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <cmath>

namespace ketora {

namespace {

const QString emptyTime = QStringLiteral("__:__");
const QString emptyPhone = QStringLiteral("(___) ___-____");

// What a number box lets the user type.
QString typingPattern(Digits digits)
{
    // Digits{5, 2, true} gives "-?[0-9]{0,5}(\.[0-9]{0,2})?"; whole -1 gives "[0-9]*", and
    // decimals 0 leaves out the point part.
    QString pattern = digits.sign ? QStringLiteral("-?") : QString();
    pattern += digits.whole < 0 ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9]{0,%1}").arg(digits.whole);
    if (digits.decimals > 0)
        pattern += QStringLiteral("(\\.[0-9]{0,%1})?").arg(digits.decimals);
    return pattern;
}

void takeOnly(QLineEdit *box, const QString &pattern)
{
    // The validator is parented to the box, so it is deleted with it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

} // namespace

// --- InputBox ------------------------------------------------------------------------------

InputBox::InputBox(QWidget *parent, const QString &objectName) : QLineEdit(parent)
{
    setObjectName(objectName);
}

bool InputBox::isBlank() const
{
    return text().trimmed().isEmpty();
}

std::optional<QString> InputBox::problem() const
{
    std::optional<QString> found;
    // A blank box reports only when required; a box with text always goes through textProblem().
    if (isBlank()) {
        if (m_required)
            found = blankProblem();
    } else {
        found = textProblem();
    }
    // The own message replaces a found message but never turns nullopt into one: a blank box that
    // is not required stays without a problem.
    if (found && !m_ownMessage.isEmpty())
        return m_ownMessage;
    return found;
}

void InputBox::fitWidth(const QString &sample)
{
    // 16 pixels are added for the frame and the text margins.
    setFixedWidth(fontMetrics().horizontalAdvance(sample) + 16);
}

// --- TimeBox -------------------------------------------------------------------------------

TimeBox::TimeBox(QWidget *parent, const QString &objectName) : InputBox(parent, objectName)
{
    // Four digits with '_' for blanks, so an untouched box shows "__:__", the emptyTime that
    // isBlank compares with.
    setInputMask(QStringLiteral("99:99;_"));
    fitWidth(QStringLiteral("00:000"));
}

std::optional<QTime> TimeBox::time() const
{
    return isBlank() ? std::nullopt : readClockTime(displayText());
}

void TimeBox::setTime(QTime time)
{
    setText(clockText(time));
}

bool TimeBox::isBlank() const
{
    return maskedIsEmpty(displayText(), emptyTime);
}

std::optional<QString> TimeBox::textProblem() const
{
    return clockTimeProblem(displayText());
}

QString TimeBox::blankProblem() const
{
    // The message clockTimeProblem gives for the untouched mask is the one a required blank box
    // reports.
    return *clockTimeProblem(emptyTime);
}

// --- DateBox -------------------------------------------------------------------------------

DateBox::DateBox(QWidget *parent, const QString &objectName, Year year) : InputBox(parent, objectName), m_year(year)
{
    if (year == Year::TwoDigits) {
        setInputMask(QStringLiteral("99/99/99;_"));
        fitWidth(QStringLiteral("00/00/000"));
    } else {
        // The year takes two digits or four: a four-digit year is never cut to its first two.
        setInputMask(QStringLiteral("99/99/0000;_"));
        fitWidth(QStringLiteral("00/00/00000"));
    }
}

QString DateBox::invalidDateMessage()
{
    return QStringLiteral("Not a valid Date, please correct.");
}

QString DateBox::typed() const
{
    QString text = displayText();
    // "2_/3_/1951" becomes "2/3/1951", the text parseTyped reads.
    return text.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
}

std::optional<QDate> DateBox::read() const
{
    // While the text is the one setDate showed, the stored date is returned: a 1924 date shown as
    // "03/20/24" reads back as 1924, whatever year the year window would give.
    if (m_shown.isValid() && displayText() == m_shownText)
        return m_shown;
    return dates::parseTyped(typed());
}

std::optional<QDate> DateBox::date() const
{
    return isBlank() ? std::nullopt : read();
}

void DateBox::setDate(QDate date)
{
    const dates::DateText form = m_year == Year::TwoDigits ? dates::DateText::ShortYear : dates::DateText::MonthDayYear;
    // An invalid date empties the box and is stored as invalid, so read() never takes the stored
    // path for it.
    setText(date.isValid() ? dates::format(date, form) : QString());
    m_shown = date;
    // Kept as shown after setText, the mask's separators included, since that is what read() and
    // tidy() compare with displayText().
    m_shownText = displayText();
}

QString DateBox::shownText() const
{
    return isBlank() ? QString() : displayText();
}

bool DateBox::isBlank() const
{
    return maskedIsEmpty(displayText(), m_year == Year::TwoDigits ? u"__/__/__" : u"__/__/____");
}

std::optional<QString> DateBox::textProblem() const
{
    // Only reached for a box with text, so a nullopt from read() means the text is no date.
    return read() ? std::nullopt : std::optional(invalidDateMessage());
}

QString DateBox::blankProblem() const
{
    return invalidDateMessage();
}

void DateBox::tidy()
{
    // Text untouched since setDate is left alone, so a stored date's century is not read again
    // through the year window.
    if (isBlank() || displayText() == m_shownText)
        return;
    // Text that reads as no date is left as typed, for textProblem() to refuse.
    if (const std::optional<QDate> date = dates::parseTyped(typed()))
        setDate(*date);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    tidy();
    InputBox::focusOutEvent(event);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    // The key still goes on to the base handler after tidying.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        tidy();
    InputBox::keyPressEvent(event);
}

// --- PhoneBox ------------------------------------------------------------------------------

PhoneBox::PhoneBox(QWidget *parent, const QString &objectName) : InputBox(parent, objectName)
{
    setInputMask(QStringLiteral("(999) 999-9999;_"));
    fitWidth(QStringLiteral("(000) 000-00000"));
}

QString PhoneBox::digits() const
{
    return isBlank() ? QString() : phoneDigits(displayText());
}

void PhoneBox::setPhone(const QString &stored)
{
    setText(stored.isEmpty() ? QString() : formatPhone(stored));
}

bool PhoneBox::isBlank() const
{
    return maskedIsEmpty(displayText(), emptyPhone);
}

QString PhoneBox::blankProblem() const
{
    // A required blank phone box still reports a problem, with this empty text unless
    // setOwnMessage gave one.
    return QString();
}

// --- Number boxes --------------------------------------------------------------------------

NumberInputBox::NumberInputBox(QWidget *parent, const QString &objectName, Digits digits, int width)
    : InputBox(parent, objectName)
{
    // A box typed freely gets no validator; its text is judged only when it is read.
    if (!digits.typedFreely)
        takeOnly(this, typingPattern(digits));
    setAlignment(Qt::AlignRight);
    setFixedWidth(width);
}

QString NumberInputBox::invalidNumberMessage()
{
    return QStringLiteral("Invalid number, please correct");
}

AmountBox::AmountBox(QWidget *parent, const QString &objectName, Digits digits, int width)
    : NumberInputBox(parent, objectName, Digits{digits.whole, digits.decimals, digits.sign, true}, width),
      m_shape(QRegularExpression::anchoredPattern(digits.typedFreely ? QStringLiteral(".*") : typingPattern(digits))),
      m_places(digits.typedFreely || digits.decimals > 2 ? MoneyPlaces::Rate : MoneyPlaces::Cents)
{
}

std::optional<Money> AmountBox::amount() const
{
    const QString typed = text().trimmed();
    if (isBlank() || !m_shape.match(typed).hasMatch())
        return std::nullopt;
    return parseTypedMoney(typed, m_places).amount;
}

void AmountBox::setAmount(const std::optional<Money> &amount)
{
    setText(amountText(amount));
}

QString AmountBox::amountText(const std::optional<Money> &amount)
{
    if (!amount)
        return QString();
    // An amount equal to its cents-rounded value shows both decimals ("2.50"); any finer one shows
    // all its digits ("0.125").
    return *amount == amount->roundedToCents() ? amount->toFixedText() : amount->toPlainText();
}

std::optional<QString> AmountBox::textProblem() const
{
    if (amount())
        return std::nullopt;
    // Say what is wrong with an amount the typed rules refuse (a third decimal, too large);
    // anything else is no number of this box.
    const QString problem = parseTypedMoney(text(), m_places).problem;
    // An empty problem means the typed rules found nothing to name, so the box's general message
    // is used.
    return problem.isEmpty() ? invalidNumberMessage() : problem;
}

NumberBox::NumberBox(QWidget *parent, const QString &objectName, Digits digits, int width)
    : NumberInputBox(parent, objectName, digits, width)
{
}

std::optional<double> NumberBox::number() const
{
    if (isBlank())
        return std::nullopt;
    bool ok = false;
    const double number = text().trimmed().toDouble(&ok);
    // std::isfinite keeps infinite and NaN values out of the result.
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

void NumberBox::setNumber(const std::optional<double> &number)
{
    setText(numberText(number));
}

QString NumberBox::numberText(const std::optional<double> &number)
{
    // Fifteen significant digits: 0.1 shows "0.1" rather than a binary tail, and 1e20 shows
    // "1e+20".
    return number ? QString::number(*number, 'g', 15) : QString();
}

std::optional<QString> NumberBox::textProblem() const
{
    return number() ? std::nullopt : std::optional(invalidNumberMessage());
}

WholeNumberBox::WholeNumberBox(QWidget *parent, const QString &objectName, int digits, int width)
    : NumberInputBox(parent, objectName, Digits{digits, 0, false}, width)
{
}

std::optional<qint64> WholeNumberBox::number() const
{
    if (isBlank())
        return std::nullopt;
    bool ok = false;
    const qint64 number = text().trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

void WholeNumberBox::setNumber(const std::optional<qint64> &number)
{
    setText(number ? QString::number(*number) : QString());
}

std::optional<QString> WholeNumberBox::textProblem() const
{
    return number() ? std::nullopt : std::optional(invalidNumberMessage());
}

// --- PinBox --------------------------------------------------------------------------------

PinBox::PinBox(QWidget *parent, const QString &objectName, int length) : InputBox(parent, objectName), m_length(length)
{
    // Digits only; whether the PIN is whole is checked as typed and when the box is left.
    takeOnly(this, QStringLiteral("[0-9]*"));
    setEchoMode(QLineEdit::Password);
    // Two extra characters of room: a PIN of length 5 is measured as "0000000".
    fitWidth(QString(length + 2, QLatin1Char('0')));
}

qint64 PinBox::pin() const
{
    // toLongLong gives 0 for an empty box, which is the "no PIN" value.
    return text().trimmed().toLongLong();
}

void PinBox::setPin(qint64 pin)
{
    // Field width m_length filled with '0': 42 with length 5 shows "00042".
    setText(pin == 0 ? QString() : QStringLiteral("%1").arg(pin, m_length, 10, QLatin1Char('0')));
}

bool PinBox::isShort() const
{
    // Counts typed characters, leading zeros included: "042" with length 5 is short, while an
    // empty box or "00000" reads as PIN 0 and is not.
    return pin() != 0 && text().size() < m_length;
}

void PinBox::showPin(bool shown)
{
    setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

// --- DatePicker ----------------------------------------------------------------------------

DatePicker::DatePicker(QWidget *parent, const QString &objectName) : QDateEdit(parent)
{
    setObjectName(objectName);
    setCalendarPopup(true);
    // The same month/day/year shape the date boxes show.
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
}

DatePicker::DatePicker(QWidget *parent, const QString &objectName, QDate date) : DatePicker(parent, objectName)
{
    // Sets the date after the delegated constructor has set the display format.
    setDate(date);
}

} // namespace ketora
