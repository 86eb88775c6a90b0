#pragma once

#include "base/MoneyLimits.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>

#include <optional>

namespace ketora {

// The kit of input boxes every window builds its boxes from: time, date, date picker, phone,
// amount, number, whole number and PIN boxes (and keepProperCase() of ProperCaseBox.h for name
// boxes). A box knows its one way of taking typing, of reading its text and the one message
// for text it cannot read; a window asks the box (EditingWindow::accepts()) and never masks,
// parses or checks the text itself, so a rule of a kind of box is mended here for every window.
class InputBox : public QLineEdit {
    Q_OBJECT

public:
    // Whether nothing is typed: an untouched mask counts as nothing.
    virtual bool isBlank() const;
    // The box's message for what it holds; nullopt when it reads its text, or when it is
    // blank and not required.
    std::optional<QString> problem() const;
    // A required box refuses a blank one with its message too.
    void setRequired(bool required) { m_required = required; }
    // The text this box refuses with in place of the kit's, for a window whose own words for a
    // box it cannot read are given ("Not a valid date, please correct" in the check lists).
    void setOwnMessage(const QString &message) { m_ownMessage = message; }

protected:
    InputBox(QWidget *parent, const QString &objectName);
    // The message for text that is not blank and cannot be read, or nullopt.
    virtual std::optional<QString> textProblem() const = 0;
    // The message for a required box left blank.
    virtual QString blankProblem() const = 0;
    // Wide enough for the sample text and the frame.
    void fitWidth(const QString &sample);

private:
    bool m_required = false;
    QString m_ownMessage;
};

// A clock time "__:__", read by readClockTime() and refused with clockTimeProblem()'s
// message ("Incorrect time format, try again.", "There cannot be more than 24 hours in a
// day", ...).
class TimeBox : public InputBox {
    Q_OBJECT

public:
    TimeBox(QWidget *parent, const QString &objectName);

    // The time typed; nullopt when the box is blank or holds no time.
    std::optional<QTime> time() const;
    // Shows the time as "hh:mm" (seconds dropped); an invalid time empties the box.
    void setTime(QTime time);
    bool isBlank() const override;

protected:
    std::optional<QString> textProblem() const override;
    QString blankProblem() const override;
};

// A month/day/year date "__/__/____" whose year is typed with two digits or four, or, for the
// boxes whose records keep two ("__/__/__"), with two. The slashes may be typed or not, and a
// one-digit month or day may be ended by its slash ("2/3/1951"). Read as dates::parseTyped()
// reads a typed date (two-digit years in the program's year window) and refused with "Not a
// valid Date, please correct." A date that reads is shown in the box's own shape when the box
// is left or Enter is pressed. A date the box was given reads back as given while its text is
// unchanged, so a two-digit box keeps a stored date's century.
class DateBox : public InputBox {
    Q_OBJECT

public:
    enum class Year { TwoOrFourDigits, TwoDigits };
    DateBox(QWidget *parent, const QString &objectName, Year year = Year::TwoOrFourDigits);

    static QString invalidDateMessage();

    // The date typed; nullopt when the box is blank or holds no date.
    std::optional<QDate> date() const;
    // Shows the date ("mm/dd/yyyy", or "mm/dd/yy"); an invalid date empties the box.
    void setDate(QDate date);
    // The text as the box shows it; empty for a blank box.
    QString shownText() const;
    bool isBlank() const override;

protected:
    std::optional<QString> textProblem() const override;
    QString blankProblem() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The box's text as typed, the mask's blanks left out.
    QString typed() const;
    // Shows a typed date that reads in the box's shape ("2_/3_/1951" as "02/03/1951").
    void tidy();
    std::optional<QDate> read() const;

    Year m_year;
    QDate m_shown;          // the date last given to setDate()
    QString m_shownText;    // and the text it showed
};

// A phone number "(___) ___-____". Any digits are taken; the number is its digits.
class PhoneBox : public InputBox {
    Q_OBJECT

public:
    PhoneBox(QWidget *parent, const QString &objectName);

    // The digits typed, in order; empty for a blank box.
    QString digits() const;
    // Shows a stored number in the box's shape (formatPhone()).
    void setPhone(const QString &stored);
    bool isBlank() const override;

protected:
    std::optional<QString> textProblem() const override { return std::nullopt; }
    QString blankProblem() const override;
};

// How many digits a number box takes as it is typed: `whole` before the point (-1 for any
// number), `decimals` after it (0 for none), and whether a leading minus may be typed. A box
// typed freely takes any text, and what is not a number is refused when it is read.
struct Digits {
    int whole = -1;
    int decimals = 0;
    bool sign = false;
    bool typedFreely = false;

    static constexpr Digits anyText() { return {-1, 0, false, true}; }
};

// The boxes of numbers. Typing takes only what Digits allow; the text is read as a number of
// the box's kind, and text it cannot read is refused with "Invalid number, please correct".
class NumberInputBox : public InputBox {
    Q_OBJECT

public:
    static QString invalidNumberMessage();

protected:
    NumberInputBox(QWidget *parent, const QString &objectName, Digits digits, int width);
    QString blankProblem() const override { return invalidNumberMessage(); }
};

// An amount of money, read exactly (parseTypedMoney). Whole cents show both decimals ("2.50"),
// finer amounts all theirs ("0.125"). Any text may be typed, so nothing typed is dropped
// without a word: text that is not an amount of the box's Digits ("1.2.3", letters, a minus
// where no sign is taken, more digits than it takes) is no amount and is refused when read.
// A box of four decimals, or typed freely, takes four places (a rate, a charge stored so);
// every other box takes dollars and cents. A fraction of a cent in a box of cents, and an
// amount beyond the typed bounds in any, is refused with parseTypedMoney's message.
class AmountBox : public NumberInputBox {
    Q_OBJECT

public:
    AmountBox(QWidget *parent, const QString &objectName, Digits digits, int width = 90);

    std::optional<Money> amount() const;
    void setAmount(const std::optional<Money> &amount);
    static QString amountText(const std::optional<Money> &amount);

protected:
    std::optional<QString> textProblem() const override;

private:
    QRegularExpression m_shape;   // what the Digits take; matches anything for anyText()
    MoneyPlaces m_places;
};

// A number that is not money (hours, minutes, a percentage, a rate field).
class NumberBox : public NumberInputBox {
    Q_OBJECT

public:
    NumberBox(QWidget *parent, const QString &objectName, Digits digits, int width = 90);

    std::optional<double> number() const;
    void setNumber(const std::optional<double> &number);
    static QString numberText(const std::optional<double> &number);

protected:
    std::optional<QString> textProblem() const override;
};

// A whole number (a count, an account number, a child's place).
class WholeNumberBox : public NumberInputBox {
    Q_OBJECT

public:
    // `digits` is the most digits it takes.
    WholeNumberBox(QWidget *parent, const QString &objectName, int digits, int width = 90);

    std::optional<qint64> number() const;
    void setNumber(const std::optional<qint64> &number);

protected:
    std::optional<QString> textProblem() const override;
};

// A PIN of `length` digits, hidden as typed unless shown on purpose. Only digits are taken;
// whether a PIN is whole, and whether it is free, is the records' rule.
class PinBox : public InputBox {
    Q_OBJECT

public:
    PinBox(QWidget *parent, const QString &objectName, int length);

    // The PIN typed; 0 (no PIN) for an empty box.
    qint64 pin() const;
    // Shows the PIN with its leading zeros ("00042"); 0 empties the box.
    void setPin(qint64 pin);
    // Whether a PIN is typed with fewer digits than a PIN has.
    bool isShort() const;
    void showPin(bool shown);

protected:
    std::optional<QString> textProblem() const override { return std::nullopt; }
    QString blankProblem() const override { return QString(); }

private:
    int m_length;
};

// A date chosen from a calendar or typed "mm/dd/yyyy", for windows that pick a day or a range
// of days rather than keep a record's date.
class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    DatePicker(QWidget *parent, const QString &objectName);
    DatePicker(QWidget *parent, const QString &objectName, QDate date);
};

} // namespace ketora
