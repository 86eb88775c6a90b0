/*
 * Checks the permission table that mayDo applies to the three user modes, and the way
 * shownSocialSecurityNumber masks a stored number for each mode. Each `_data` function adds named
 * rows, QtTest runs the matching test function once per row, and QFETCH reads that row's columns
 * by name and type. Unrestricted is asserted for every row rather than given a column.
 * QTEST_APPLESS_MAIN runs the tests without creating an application object.
 */
#include "base/UserAccess.h"

#include <QtTest>

using namespace ketora;

// Action needs a metatype so it can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(ketora::Action)

// The one table of what each user mode may do, and the Social Security numbers as each sees them.
class UserAccessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachModeMayDoWhatItsColumnAllows_data();
    void eachModeMayDoWhatItsColumnAllows();
    void socialSecurityNumbersShowTheLastFourDigitsOutsideUnrestricted_data();
    void socialSecurityNumbersShowTheLastFourDigitsOutsideUnrestricted();
};

void UserAccessTest::eachModeMayDoWhatItsColumnAllows_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("assistant");
    // Every row expects Restricted to be refused, so any action that mode gains needs its row
    // changed here.
    QTest::addColumn<bool>("restricted");
    // The administrator may do everything; the rows say what the other two may.
    QTest::newRow("billing window, menu and tool") << Action::Billing << true << false;
    QTest::newRow("Post and Tuitions") << Action::PostBilling << false << false;
    QTest::newRow("Client Times") << Action::ClientTimes << true << false;
    QTest::newRow("Employee Times") << Action::EmployeeTimes << false << false;
    QTest::newRow("changing the time clock's times") << Action::ChangeClockedTimes << false << false;
    QTest::newRow("Late Payment Fee") << Action::LateFees << false << false;
    QTest::newRow("Automatic Credit/Debit") << Action::AutoCreditDebit << false << false;
    QTest::newRow("financial reports") << Action::FinancialReports << false << false;
    QTest::newRow("center setup windows") << Action::CenterSetup << false << false;
    QTest::newRow("deleting a ledger row") << Action::DeleteLedgerRows << true << false;
    QTest::newRow("editing a ledger row") << Action::EditLedgerRows << true << false;
    QTest::newRow("refunding a deposit") << Action::RefundDeposits << true << false;
    QTest::newRow("hourly pay rate") << Action::SeeHourlyPay << true << false;
    QTest::newRow("Register AutoPay") << Action::RegisterAutoPay << true << false;
    QTest::newRow("Group Children Changes") << Action::GroupChildrenChanges << true << false;
    QTest::newRow("Show PINs") << Action::ShowPins << true << false;
    QTest::newRow("whole Social Security numbers") << Action::SeeSocialSecurityNumbers << false << false;
    QTest::newRow("Passwords") << Action::ManagePasswords << false << false;
}

void UserAccessTest::eachModeMayDoWhatItsColumnAllows()
{
    QFETCH(Action, action);
    QFETCH(bool, assistant);
    QFETCH(bool, restricted);
    // Unrestricted has no column because it must be allowed every action listed.
    QVERIFY(mayDo(UserMode::Unrestricted, action));
    QCOMPARE(mayDo(UserMode::Assistant, action), assistant);
    QCOMPARE(mayDo(UserMode::Restricted, action), restricted);
}

void UserAccessTest::socialSecurityNumbersShowTheLastFourDigitsOutsideUnrestricted_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("limited");
    QTest::newRow("with dashes") << "123-45-6789" << "***-**-6789";
    // Input without dashes still comes out in the dashed mask form, so the digits are what counts,
    // not the stored layout.
    QTest::newRow("digits only") << "123456789" << "***-**-6789";
    // With fewer than four digits, nothing is shown and the whole mask is stars.
    QTest::newRow("too short to show any") << "123" << "***-**-****";
    // An empty number stays empty rather than becoming a bare mask.
    QTest::newRow("empty") << "" << "";
}

void UserAccessTest::socialSecurityNumbersShowTheLastFourDigitsOutsideUnrestricted()
{
    QFETCH(QString, stored);
    QFETCH(QString, limited);
    // Unrestricted sees the stored string unchanged, whatever its format.
    QCOMPARE(shownSocialSecurityNumber(stored, UserMode::Unrestricted), stored);
    QCOMPARE(shownSocialSecurityNumber(stored, UserMode::Assistant), limited);
    QCOMPARE(shownSocialSecurityNumber(stored, UserMode::Restricted), limited);
}

QTEST_APPLESS_MAIN(UserAccessTest)
#include "tst_useraccess.moc"
