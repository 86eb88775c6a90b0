/*
 * Tests the center setup functions against a fresh temporary data folder for each test: the phone
 * mask, center information, opening and closing times, preferences and the closed-day calendars.
 * Each test saves through the setup function. It then checks the raw row in Rateinfo.Mdb or
 * Closed.MDB and the typed record from the matching read function. The times tests also check the
 * CenterSettings session that applyCenterTimes updates. Each data-driven test has a _data slot
 * that fills a table, and QtTest runs the matching test slot once per row.
 */
#include "center/CenterSettings.h"
#include "center/CenterSetup.h"
#include "store/Database.h"
#include "store/TableLayout.h"
#include "support/TestFolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ketora;

using Problem = CenterTimesCheck::Problem;
// Lets QTest::addColumn<Problem> and QFETCH carry the enum through the data table of timeChecks.
Q_DECLARE_METATYPE(CenterTimesCheck::Problem)

// The center's settings as the setup windows store them and as the program reads them back.
class CenterSetupTest : public QObject {
    Q_OBJECT

private:
    // Holds a CenterSettings session beside the test folder, so applyCenterTimes has session state
    // to change and the tests can compare it.
    struct Folder : TestFolder {
        CenterSettings center;
        Row rateRow(const QString &table) const
        {
            const auto row = Database::open(data, QStringLiteral("Rateinfo.Mdb"))
                                 .selectFirst(QStringLiteral("SELECT * FROM ") + table);
            // Returns a default Row when the table has no row, instead of dereferencing an empty
            // optional.
            return row.value_or(Row());
        }
    };

    // Fills only day indexes 0 to 4, so days 5 and 6 keep the defaults of CenterTimesEntry.
    static CenterTimesEntry weekdays(const QString &opening, const QString &closing)
    {
        CenterTimesEntry entry;
        for (int day = 0; day < 5; ++day) {
            entry.opening[day] = opening;
            entry.closing[day] = closing;
        }
        return entry;
    }

private Q_SLOTS:
    void phoneBoxAndDigits_data();
    void phoneBoxAndDigits();
    void centerInformationKeepsPhoneDigitsOnly();

    void timeChecks_data();
    void timeChecks();
    void savedTimesAreWhatTheProgramUses();
    void refusedTimesChangeNeitherStoreNorSession();

    void emptyAccountIsStoredAsOne();
    void preferenceOptionsAreStoredByPosition();
    void olderPreferencesTableGetsMultiClassOnce();

    void closedDaysKeepFebruaryTwentyNinth();
};

void CenterSetupTest::phoneBoxAndDigits_data()
{
    // Columns: the digits as stored, the masked box shown for them, and the digits that
    // centerPhoneDigits takes back from that box.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("savedBack");

    // Seven digits with a dash after the third: an empty area code, saved as the seven.
    QTest::newRow("seven digits") << "555-1234" << "(___) 555-1234" << "5551234";
    QTest::newRow("ten digits") << "5551234567" << "(555) 123-4567" << "5551234567";
    QTest::newRow("dashed ten") << "555-123-4567" << "(555) 123-4567" << "5551234567";
    // Three digits fill the area code, and the rest of the mask stays as underscores.
    QTest::newRow("area code only") << "555" << "(555) ___-____" << "555";
    // Four digits fill the line part from the right, leaving the area code and exchange blank.
    QTest::newRow("line only") << "4567" << "(___) ___-4567" << "4567";
    // Eleven digits: the box keeps the first ten, so the eleventh is lost on the way back.
    QTest::newRow("too long") << "55512345678" << "(555) 123-4567" << "5551234567";
    // No stored phone gives an empty box, not a blank mask.
    QTest::newRow("none") << "" << "" << "";
}

void CenterSetupTest::phoneBoxAndDigits()
{
    QFETCH(QString, stored);
    QFETCH(QString, box);
    QFETCH(QString, savedBack);
    QCOMPARE(centerPhoneBox(stored), box);
    // The round trip drops underscores, brackets, space and dash, keeping the digits in order.
    QCOMPARE(centerPhoneDigits(box), savedBack);
}

void CenterSetupTest::centerInformationKeepsPhoneDigitsOnly()
{
    Folder folder;
    CenterInfoRecord record;
    record.centerName = QStringLiteral("Little Oaks");
    record.city = QStringLiteral("Springfield");
    record.state = QStringLiteral("IL");
    record.phone = QStringLiteral("(___) 555-1234");
    saveCenterInfo(folder.data, record);
    record.ctdNumber = QStringLiteral("CTD-9");
    // The count check below shows that the second save updates the existing CenterInfo row and
    // adds no second one.
    saveCenterInfo(folder.data, record);   // a second save changes the one row

    QCOMPARE(Database::open(folder.data, QStringLiteral("Rateinfo.Mdb"))
                 .select(QStringLiteral("SELECT * FROM CenterInfo"))
                 .size(),
             1);
    const CenterInfoRecord read = readCenterInfo(folder.data);
    // The masked "(___) 555-1234" is stored as its seven digits only.
    QCOMPARE(read.phone, QStringLiteral("5551234"));
    QCOMPARE(read.centerName, QStringLiteral("Little Oaks"));
    QCOMPARE(read.ctdNumber, QStringLiteral("CTD-9"));
    // loadCenterSettings reads the center name from the same row that saveCenterInfo wrote.
    QCOMPARE(loadCenterSettings(folder.data).centerName, QStringLiteral("Little Oaks"));
}

void CenterSetupTest::timeChecks_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<Problem>("problem");

    QTest::newRow("ordinary day") << 0 << "07:00" << "18:00" << Problem::None;
    QTest::newRow("last minute") << 3 << "00:00" << "23:59" << Problem::None;
    // A day left fully blank is accepted as closed.
    QTest::newRow("blank day") << 0 << "__:__" << "__:__" << Problem::None;
    // A blank closing alone is also accepted.
    QTest::newRow("blank closing") << 0 << "07:00" << "__:__" << Problem::None;
    // The closing hour must be later than the opening hour, so 30 minutes later on the same hour
    // is refused.
    QTest::newRow("closing hour not later") << 0 << "07:00" << "07:30" << Problem::Closing;
    QTest::newRow("closing before opening") << 2 << "09:00" << "08:00" << Problem::Closing;
    // 24:00 is out of range for either field.
    QTest::newRow("opening 24:00") << 0 << "24:00" << "23:00" << Problem::Opening;
    QTest::newRow("closing 24:00") << 4 << "07:00" << "24:00" << Problem::Closing;
    QTest::newRow("minutes 60") << 6 << "07:60" << "18:00" << Problem::Opening;
    // A partly typed mask counts as a bad opening time.
    QTest::newRow("part typed") << 1 << "7_:3_" << "18:00" << Problem::Opening;
    // When both times are wrong, the opening is reported.
    QTest::newRow("both wrong, opening first") << 5 << "25:00" << "26:00" << Problem::Opening;
}

void CenterSetupTest::timeChecks()
{
    QFETCH(int, day);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(Problem, problem);

    // Every other weekday gets the valid 06:30 to 18:00, so any problem can come only from the
    // row's day.
    CenterTimesEntry entry = weekdays(QStringLiteral("06:30"), QStringLiteral("18:00"));
    entry.opening[day] = opening;
    entry.closing[day] = closing;
    const CenterTimesCheck check = checkCenterTimes(entry);
    QCOMPARE(check.problem, problem);
    if (problem == Problem::None) {
        QVERIFY(check.message().isEmpty());
        return;
    }
    // The check names the index of the failing day, as the window needs to point at it.
    QCOMPARE(check.day, day);
    QCOMPARE(check.message(), problem == Problem::Opening
                                  ? QStringLiteral("Incorrect opening time, please correct.")
                                  : QStringLiteral("Incorrect closing time, please use 24 hour "
                                                   "time format."));
}

void CenterSetupTest::savedTimesAreWhatTheProgramUses()
{
    Folder folder;
    CenterTimesEntry entry = weekdays(QStringLiteral("07:00"), QStringLiteral("18:00"));
    // A blank Monday is stored as "__:__" but reaches the session as 00:00 to 00:01 with the day
    // closed.
    entry.opening[0] = QStringLiteral("__:__");   // Monday closed
    entry.closing[0] = QStringLiteral("__:__");
    // An empty closing makes Friday closed too, and it reads back as "__:__".
    entry.closing[4] = QStringLiteral("");        // Friday's closing left empty
    entry.defaultPeriodLength = 2;
    entry.useSemiMonthly = true;

    QVERIFY(applyCenterTimes(folder.data, folder.center, entry).ok());

    const CenterSettings &center = folder.center;
    QCOMPARE(center.openingTimes[0], QTime(0, 0));
    QCOMPARE(center.closingTimes[0], QTime(0, 1));
    QVERIFY(!center.openDays[0]);
    QVERIFY(!center.openDays[4]);
    QCOMPARE(center.openingTimes[1], QTime(7, 0));
    QCOMPARE(center.closingTimes[1], QTime(18, 0));
    // Only days 1 to 3 count as open, because days 0 and 4 are closed and days 5 and 6 keep their
    // defaults.
    QCOMPARE(center.openDayCount, 3);
    QCOMPARE(center.defaultPeriodLength, 2);
    QVERIFY(center.useSemiMonthly);

    const Row times = folder.rateRow(QStringLiteral("CenterTimes"));
    // The stored columns hold day openings at positions 0 to 6 and closings from 7, so 11 is
    // Friday's closing. Position 14 holds the period length.
    QCOMPARE(times.text(0), QStringLiteral("__:__"));
    QCOMPARE(times.text(1), QStringLiteral("07:00"));
    QCOMPARE(times.text(11), QStringLiteral("__:__"));
    QCOMPARE(times.integer(14), 2);
    const CenterTimesEntry read = readCenterTimes(folder.data);
    QCOMPARE(read.opening, entry.opening);
    QCOMPARE(read.closing[4], QStringLiteral("__:__"));
    QVERIFY(read.useSemiMonthly);

    // Saving again changes the one row, and turning semimonthly off is what the program uses.
    entry.useSemiMonthly = false;
    // The second apply must update the same row, as the count below shows, and must clear the
    // session's semimonthly flag.
    QVERIFY(applyCenterTimes(folder.data, folder.center, entry).ok());
    QVERIFY(!folder.center.useSemiMonthly);
    QCOMPARE(Database::open(folder.data, QStringLiteral("Rateinfo.Mdb"))
                 .select(QStringLiteral("SELECT * FROM CenterTimes"))
                 .size(),
             1);
}

void CenterSetupTest::refusedTimesChangeNeitherStoreNorSession()
{
    Folder folder;
    QVERIFY(applyCenterTimes(folder.data, folder.center, weekdays(QStringLiteral("07:00"),
                                                      QStringLiteral("18:00"))).ok());
    // A copy of the session taken after a good apply, used to show that the refused apply changes
    // none of it.
    const CenterSettings before = folder.center;

    CenterTimesEntry refused = weekdays(QStringLiteral("06:00"), QStringLiteral("19:00"));
    refused.opening[0] = QStringLiteral("07:00");
    // Monday closing 07:30 against opening 07:00 fails on day 0. The whole entry is then refused,
    // including its semimonthly flag and period length.
    refused.closing[0] = QStringLiteral("07:30");
    refused.useSemiMonthly = true;
    refused.defaultPeriodLength = 1;
    const CenterTimesCheck check = applyCenterTimes(folder.data, folder.center, refused);
    QCOMPARE(check.problem, Problem::Closing);
    QCOMPARE(check.day, 0);

    QCOMPARE(folder.center.openingTimes, before.openingTimes);
    // Still the five weekdays from the first apply.
    QCOMPARE(folder.center.openDayCount, 5);
    QVERIFY(!folder.center.useSemiMonthly);
    QCOMPARE(folder.center.defaultPeriodLength, 0);
    const CenterTimesEntry stored = readCenterTimes(folder.data);
    QCOMPARE(stored.opening[1], QStringLiteral("07:00"));
    QVERIFY(!stored.useSemiMonthly);
}

void CenterSetupTest::emptyAccountIsStoredAsOne()
{
    Folder folder;
    PreferencesRecord record;
    record.payWindowFile = QStringLiteral("/payroll/company.dxi");
    // Saves a record with the account, amounts and copies left unset.
    savePreferences(folder.data, record);

    const Row row = folder.rateRow(QStringLiteral("Preferences"));
    QCOMPARE(row.integer(QStringLiteral("ReceiptsCopies")), 1);
    // Unset money and hours are stored as zero, not as null.
    QVERIFY(!row.isNull(QStringLiteral("RegAmt")));
    QCOMPARE(row.money(QStringLiteral("RegAmt")), Money());
    QCOMPARE(row.number(QStringLiteral("FTE")), 0.0);
    QCOMPARE(row.number(QStringLiteral("MaxRegHrs")), 0.0);

    const PreferencesRecord read = readPreferences(folder.data);
    // An unset registration account reads back as 1.
    QCOMPARE(read.registrationAccount, std::optional<qint64>(1));
    QCOMPARE(read.payWindowFile, record.payWindowFile);

    record.registrationAccount = 4010;
    record.registrationAmount = Money::fromCents(2550);
    record.fteHours = 37.5;
    savePreferences(folder.data, record);
    const PreferencesRecord changed = readPreferences(folder.data);
    QCOMPARE(changed.registrationAccount, std::optional<qint64>(4010));
    QCOMPARE(changed.registrationAmount, std::optional<Money>(Money::fromCents(2550)));
    QCOMPARE(changed.fteHours, std::optional<double>(37.5));
}

void CenterSetupTest::preferenceOptionsAreStoredByPosition()
{
    Folder folder;
    // A semimonthly choice saved by the center-times window stays when preferences are saved.
    CenterTimesEntry times;
    times.useSemiMonthly = true;
    // UseSemiMonthly is a column of Preferences, so the times window writes it there first.
    QVERIFY(applyCenterTimes(folder.data, folder.center, times).ok());

    PreferencesRecord record;
    record.useAppointments = true;
    record.hideTimeclockBalances = true;
    record.multipleClassClocking = true;
    savePreferences(folder.data, record);
    // Position 0 is stored inverted, while position 2 is stored as is and position 10 as a
    // boolean.
    Row row = folder.rateRow(QStringLiteral("Preferences"));
    QCOMPARE(row.integer(0), 0);   // appointments on
    QCOMPARE(row.integer(2), 1);   // balances hidden
    QVERIFY(row.boolean(10));
    // savePreferences keeps the semimonthly value that it does not itself set.
    QVERIFY(row.boolean(QStringLiteral("UseSemiMonthly")));

    record.useAppointments = false;
    record.hideTimeclockBalances = false;
    record.multipleClassClocking = false;
    savePreferences(folder.data, record);
    row = folder.rateRow(QStringLiteral("Preferences"));
    QCOMPARE(row.integer(0), 1);
    QCOMPARE(row.integer(2), 0);
    QVERIFY(!row.boolean(10));
    const PreferencesRecord read = readPreferences(folder.data);
    QVERIFY(!read.useAppointments && !read.hideTimeclockBalances && !read.multipleClassClocking);
}

void CenterSetupTest::olderPreferencesTableGetsMultiClassOnce()
{
    Folder folder;
    {
        Database rates = Database::open(folder.data, QStringLiteral("Rateinfo.Mdb"));
        // Rebuilds Preferences in the older ten-field layout, without MultiClass, to test the
        // upgrade path.
        rates.execute(QStringLiteral("DROP TABLE Preferences"));
        TableLayout older(QStringLiteral("Preferences"));
        older.at(0, integerField(QStringLiteral("UseAppointments")))
            .at(2, integerField(QStringLiteral("TimeclockBalances")));
        older.named(booleanField(QStringLiteral("UseSemiMonthly")))
            .named(booleanField(QStringLiteral("FamilyAbsent")))
            .named(doubleField(QStringLiteral("MaxRegHrs")))
            .named(doubleField(QStringLiteral("FTE")))
            .named(currencyField(QStringLiteral("RegAmt")))
            .named(longField(QStringLiteral("ReceiptsCopies")))
            .named(textField(QStringLiteral("PayWindow")))
            .named(textField(QStringLiteral("XCheckMerchantID"), 30));
        rates.createTable(older);
        QCOMPARE(rates.fieldCount(QStringLiteral("Preferences")), 10);
    }

    PreferencesRecord record;
    record.multipleClassClocking = true;
    savePreferences(folder.data, record);
    // The second save must not add the column again, so the count below is 11 and not 12.
    savePreferences(folder.data, record);

    const Database rates = Database::open(folder.data, QStringLiteral("Rateinfo.Mdb"));
    QCOMPARE(rates.fieldCount(QStringLiteral("Preferences")), 11);
    // MultiClass is appended at position 10, the position that
    // preferenceOptionsAreStoredByPosition reads.
    QCOMPARE(rates.fieldNames(QStringLiteral("Preferences")).at(10), QStringLiteral("MultiClass"));
    QVERIFY(readPreferences(folder.data).multipleClassClocking);
}

void CenterSetupTest::closedDaysKeepFebruaryTwentyNinth()
{
    Folder folder;
    ClosedDays days = readClosedDays(folder.data);
    // February 29 can be marked even though the stored year has no fixed leap status.
    days.year(ClosedDays::CenterClosed).setMarked(2, 29, true);
    days.year(ClosedDays::SchoolClosed).setMarked(12, 31, true);
    // The year text holds one character per day of a 366-day year. February 29 is day 31 + 29 =
    // 60, so index 59.
    QCOMPARE(days.year(ClosedDays::CenterClosed).text().at(60 - 1), QLatin1Char('1'));
    saveClosedDays(folder.data, days);

    const Database closed = Database::open(folder.data, QStringLiteral("Closed.MDB"));
    const Row center = *closed.selectFirst(QStringLiteral("SELECT * FROM CenterClosed"));
    // Each month column is one character per day, so February has 29 characters with the last one
    // marked.
    QCOMPARE(center.text(QStringLiteral("February")), QString(28, QLatin1Char('0')) + u'1');
    QCOMPARE(center.text(QStringLiteral("January")), QString(31, QLatin1Char('0')));
    const Row school = *closed.selectFirst(QStringLiteral("SELECT * FROM SchoolClosed"));
    // December has 31 characters: 30 zeros, then the mark on the 31st.
    QCOMPARE(school.text(QStringLiteral("December")), QString(30, QLatin1Char('0')) + u'1');

    const ClosedDays read = readClosedDays(folder.data);
    // The center and school calendars are stored separately, so each mark stays in its own
    // calendar.
    QVERIFY(read.year(ClosedDays::CenterClosed).isMarked(2, 29));
    QVERIFY(!read.year(ClosedDays::CenterClosed).isMarked(12, 31));
    QVERIFY(read.year(ClosedDays::SchoolClosed).isMarked(12, 31));
    QVERIFY(!read.year(ClosedDays::SchoolClosed).isMarked(2, 29));
}

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(CenterSetupTest)
#include "tst_centersetup.moc"
