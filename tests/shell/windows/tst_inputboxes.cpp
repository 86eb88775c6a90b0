#include "shell/framework/EditingWindow.h"
#include "shell/framework/InputBoxes.h"
#include "shell/framework/ProperCaseBox.h"
#include "shell/windows/MdiWindowManager.h"
#include "support/WindowTestFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QtTest>

using namespace ketora;

Q_DECLARE_METATYPE(ketora::Digits)

namespace {

// Types the text into the box key by key, as a user does, after emptying it.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    box->home(false);
    QTest::keyClicks(box, text);
}

// An editing window with one required time box that counts its saves.
class TimeWindow : public EditingWindow {
public:
    using EditingWindow::AfterSave;
    TimeWindow(WindowTestFixture &fixture, AfterSave afterSave)
        : EditingWindow(QStringLiteral("TimeWindow"), fixture.session, fixture.prompter, fixture.windows())
    {
        time = new TimeBox(this, QStringLiteral("MaskedEdit2"));
        time->setRequired(true);
        dialogButtons(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None, QString(), afterSave);
    }
    TimeBox *time = nullptr;
    QList<QTime> stored;

protected:
    bool save() override
    {
        if (!accepts(time))
            return false;
        stored.append(*time->time());
        return true;
    }
};

} // namespace

class InputBoxesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timeBoxReadsAsTheClockTimeReadingDoes_data();
    void timeBoxReadsAsTheClockTimeReadingDoes();
    void dateBoxReadsTypedDates_data();
    void dateBoxReadsTypedDates();
    void dateBoxKeepsTheCenturyOfADateItWasGiven();
    void numberBoxesTakeTheirDigitsAndReadExactly();
    void moneyBoxRefusesWhatItCannotRead_data();
    void moneyBoxRefusesWhatItCannotRead();
    void nameBoxRefusesControlCharacters();
    void phoneAndPinBoxes();
    void refusalShowsTheBoxsMessageAndKeepsTheFocus();
    void saveAndStayLeavesTheWindowOpen();
};

void InputBoxesTest::timeBoxReadsAsTheClockTimeReadingDoes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a time") << "0745" << false << "07:45" << "";
    QTest::newRow("blank") << "" << false << "" << "";
    QTest::newRow("blank, required") << "" << true << "" << "Incorrect time format, try again.";
    QTest::newRow("part typed") << "07" << false << "" << "Incorrect time format, try again.";
    QTest::newRow("hour 25") << "2500" << false << "" << "There cannot be more than 24 hours in a day";
    QTest::newRow("minute 75") << "1075" << false << "" << "There cannot be more than 60 minutes in a day";
}

void InputBoxesTest::timeBoxReadsAsTheClockTimeReadingDoes()
{
    QFETCH(QString, typed);
    QFETCH(bool, required);
    QFETCH(QString, read);
    QFETCH(QString, problem);
    QWidget window;
    auto *box = new TimeBox(&window, QStringLiteral("MaskedEdit2"));
    box->setRequired(required);
    window.show();
    typeInto(box, typed);
    QCOMPARE(box->time() ? box->time()->toString(QStringLiteral("HH:mm")) : QString(), read);
    QCOMPARE(box->problem().value_or(QString()), problem);

    box->setTime(QTime(16, 5, 59));
    QCOMPARE(box->displayText(), QStringLiteral("16:05"));
    box->setTime(QTime());
    QVERIFY(box->isBlank());
}

void InputBoxesTest::dateBoxReadsTypedDates_data()
{
    QTest::addColumn<bool>("twoDigitYear");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("read");
    QTest::addColumn<bool>("refused");
    QTest::newRow("four-digit year") << false << "03052024" << QDate(2024, 3, 5) << false;
    QTest::newRow("two-digit year in a four-digit box") << false << "030524" << QDate(2024, 3, 5) << false;
    QTest::newRow("two-digit year before the pivot") << true << "030535" << QDate(1935, 3, 5) << false;
    QTest::newRow("no 30th of February") << false << "02302024" << QDate() << true;
    QTest::newRow("no 13th month") << true << "130124" << QDate() << true;
    QTest::newRow("blank") << false << "" << QDate() << false;
}

void InputBoxesTest::dateBoxReadsTypedDates()
{
    QFETCH(bool, twoDigitYear);
    QFETCH(QString, typed);
    QFETCH(QDate, read);
    QFETCH(bool, refused);
    QWidget window;
    auto *box = new DateBox(&window, QStringLiteral("MaskEdBox1"),
                            twoDigitYear ? DateBox::Year::TwoDigits : DateBox::Year::TwoOrFourDigits);
    window.show();
    typeInto(box, typed);
    QCOMPARE(box->date().value_or(QDate()), read);
    QCOMPARE(box->problem(), refused ? std::optional(DateBox::invalidDateMessage()) : std::nullopt);

    // A window whose own words are given refuses with them.
    box->setOwnMessage(QStringLiteral("Not a valid date, please correct"));
    QCOMPARE(box->problem().has_value(), refused);
    if (refused)
        QCOMPARE(*box->problem(), QStringLiteral("Not a valid date, please correct"));
}

// A stored 1925 shows as "01/01/25", which typed would be 2025: the box gives back what it was
// given until its text changes, and a typed date is read in the year window.
void InputBoxesTest::dateBoxKeepsTheCenturyOfADateItWasGiven()
{
    QWidget window;
    auto *box = new DateBox(&window, QStringLiteral("MaskedEdit1_0"), DateBox::Year::TwoDigits);
    window.show();
    box->setDate(QDate(1925, 1, 1));
    QCOMPARE(box->displayText(), QStringLiteral("01/01/25"));
    QCOMPARE(box->date(), std::optional(QDate(1925, 1, 1)));
    typeInto(box, QStringLiteral("020125"));
    QCOMPARE(box->date(), std::optional(QDate(2025, 2, 1)));
    QCOMPARE(box->shownText(), QStringLiteral("02/01/25"));
}

void InputBoxesTest::numberBoxesTakeTheirDigitsAndReadExactly()
{
    QWidget window;
    auto *amount = new AmountBox(&window, QStringLiteral("Text1"), Digits{5, 2, true});
    auto *number = new NumberBox(&window, QStringLiteral("Text2"), Digits{3, 0, false});
    auto *count = new WholeNumberBox(&window, QStringLiteral("Text3"), 3);
    auto *free = new AmountBox(&window, QStringLiteral("Text4"), Digits::anyText());
    window.show();

    typeInto(amount, QStringLiteral("-12.34"));
    QCOMPARE(amount->amount(), Money::parse(u"-12.34"));
    typeInto(number, QStringLiteral("1234.5"));
    QCOMPARE(number->text(), QStringLiteral("123"));
    QCOMPARE(number->number(), std::optional(123.0));
    typeInto(count, QStringLiteral("07a"));
    QCOMPARE(count->number(), std::optional<qint64>(7));

    // A lone point or sign passes the typing but is no number.
    typeInto(amount, QStringLiteral("-"));
    QCOMPARE(amount->problem(), std::optional(NumberInputBox::invalidNumberMessage()));
    typeInto(free, QStringLiteral("1.2.3"));
    QCOMPARE(free->text(), QStringLiteral("1.2.3"));
    QCOMPARE(free->problem(), std::optional(NumberInputBox::invalidNumberMessage()));

    amount->setAmount(Money::parse(u"2.5"));
    QCOMPARE(amount->text(), QStringLiteral("2.50"));
    amount->setAmount(Money::parse(u"0.125"));
    QCOMPARE(amount->text(), QStringLiteral("0.125"));
}

// Nothing typed into a money box is dropped: what is not an amount it takes stays as typed
// and is refused with the box's message.
void InputBoxesTest::moneyBoxRefusesWhatItCannotRead_data()
{
    QTest::addColumn<bool>("takesSign");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");     // empty: refused
    QTest::addColumn<QString>("message");  // empty: the kit's "Invalid number" message
    QTest::addColumn<Digits>("digits");
    const Digits five{5, 2, false};
    QTest::newRow("an amount") << false << "12.5" << "12.50" << "" << five;
    QTest::newRow("a negative amount where a sign is taken") << true << "-5" << "-5.00" << "" << five;
    QTest::newRow("two points") << false << "1.2.3" << "" << "" << five;
    QTest::newRow("letters") << false << "12a" << "" << "" << five;
    QTest::newRow("a minus where no sign is taken") << false << "-5" << "" << "" << five;
    QTest::newRow("more whole digits than it takes") << false << "123456" << "" << "" << five;
    // A fraction of a cent and an amount out of bounds are refused with what is wrong, never
    // rounded, whatever the box takes as typing.
    QTest::newRow("a third decimal") << false << "1.234" << "" << *typedMoneyProblem(*Money::parse(u"1.234")) << five;
    QTest::newRow("above the maximum") << false << "922337203685477" << ""
                                       << *typedMoneyProblem(*Money::parse(u"922337203685477")) << Digits{-1, 2, false};
    QTest::newRow("the maximum") << false << "99999999.99" << "99999999.99" << "" << Digits{-1, 2, false};
    QTest::newRow("a rate's four places") << false << "0.0833" << "0.08" << "" << Digits{4, 4, false};
    QTest::newRow("a rate's fifth place") << false << "0.08333" << "" << parseTypedMoney(u"0.08333", MoneyPlaces::Rate).problem
                                          << Digits::anyText();
}

void InputBoxesTest::moneyBoxRefusesWhatItCannotRead()
{
    QFETCH(bool, takesSign);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(QString, message);
    QFETCH(Digits, digits);
    QWidget window;
    digits.sign = takesSign;
    auto *box = new AmountBox(&window, QStringLiteral("Text1"), digits);
    window.show();
    typeInto(box, typed);
    QCOMPARE(box->text(), typed);
    QCOMPARE(box->amount() ? box->amount()->toFixedText() : QString(), read);
    if (message.isEmpty())
        message = NumberInputBox::invalidNumberMessage();
    QCOMPARE(box->problem(), read.isEmpty() ? std::optional(message) : std::nullopt);
}

// A name box is one line: a tab or a line break pasted into it is refused whole, and what was
// typed before stays.
void InputBoxesTest::nameBoxRefusesControlCharacters()
{
    QWidget window;
    auto *name = new QLineEdit(&window);
    keepProperCase(name);
    window.show();
    typeInto(name, QStringLiteral("smith"));
    QCOMPARE(name->text(), QStringLiteral("Smith"));
    for (const QString &pasted : {QStringLiteral("\tMary"), QStringLiteral(" Mary\nAnn"), QStringLiteral("A") + QChar(0)}) {
        QGuiApplication::clipboard()->setText(pasted);
        name->end(false);
        name->paste();
        QCOMPARE(name->text(), QStringLiteral("Smith"));
    }
    QGuiApplication::clipboard()->setText(QStringLiteral(" Mary"));
    name->paste();
    QCOMPARE(name->text(), QStringLiteral("Smith Mary"));
}

void InputBoxesTest::phoneAndPinBoxes()
{
    QWidget window;
    auto *phone = new PhoneBox(&window, QStringLiteral("MaskedEdit1_5"));
    auto *pin = new PinBox(&window, QStringLiteral("MaskedEdit1_3"), 5);
    window.show();

    QVERIFY(phone->isBlank());
    QCOMPARE(phone->digits(), QString());
    phone->setPhone(QStringLiteral("5551234567"));
    QCOMPARE(phone->displayText(), QStringLiteral("(555) 123-4567"));
    QCOMPARE(phone->digits(), QStringLiteral("5551234567"));

    pin->setPin(42);
    QCOMPARE(pin->text(), QStringLiteral("00042"));
    QCOMPARE(pin->echoMode(), QLineEdit::Password);
    QVERIFY(!pin->isShort());
    typeInto(pin, QStringLiteral("12a3"));
    QCOMPARE(pin->pin(), 123);
    QVERIFY(pin->isShort());
    pin->setPin(0);
    QCOMPARE(pin->text(), QString());
    QVERIFY(!pin->isShort());
}

void InputBoxesTest::refusalShowsTheBoxsMessageAndKeepsTheFocus()
{
    WindowTestFixture fixture;
    auto *window = new TimeWindow(fixture, TimeWindow::AfterSave::Close);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    typeInto(window->time, QStringLiteral("2460"));
    QVERIFY(WindowTestFixture::click(window, QStringLiteral("Command3D1")));
    QCOMPARE(fixture.prompter.texts(), QStringList{QStringLiteral("There cannot be more than 24 hours in a day")});
    QVERIFY(window->isVisible());
    QCOMPARE(window->focusWidget(), window->time);
    QVERIFY(window->stored.isEmpty());
    delete window;
}

void InputBoxesTest::saveAndStayLeavesTheWindowOpen()
{
    WindowTestFixture fixture;
    auto *window = new TimeWindow(fixture, TimeWindow::AfterSave::Stay);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(WindowTestFixture::control<QPushButton>(window, QStringLiteral("Command3D1"))->text(),
             QStringLiteral("&Save"));
    typeInto(window->time, QStringLiteral("0730"));
    QVERIFY(WindowTestFixture::click(window, QStringLiteral("Command3D1")));
    typeInto(window->time, QStringLiteral("0815"));
    QVERIFY(WindowTestFixture::click(window, QStringLiteral("Command3D1")));
    QCOMPARE(window->stored, (QList<QTime>{QTime(7, 30), QTime(8, 15)}));
    QVERIFY(window->isVisible());
    QVERIFY(fixture.prompter.texts().isEmpty());
    QVERIFY(WindowTestFixture::click(window, QStringLiteral("Command3D2")));
    QVERIFY(!window->isVisible());
    delete window;
}

QTEST_MAIN(InputBoxesTest)
#include "tst_inputboxes.moc"
