/*
 * Drives the family, child, sponsor, address, picture, tuition and subsidy windows through the
 * fixture's window manager, typing into and clicking controls found by object name. After each
 * action the tests read what was stored back through the record classes (client, child, sponsor,
 * address and ledger), so every check covers both the window and its storage. The Desk fixture
 * seeds a classroom, a program and an hourly rate row, so a new child window has defaults to show.
 * Messages meant for the clerk are caught by the fixture's prompter, and the tests compare its
 * texts and its message count. Each test builds its own Desk, so no stored data passes from one
 * test to the next.
 */
#include "billing/BillingChoices.h"
#include "billing/BillingRun.h"
#include "center/CenterSettings.h"
#include "demo/SampleCenter.h"
#include "ledger/Ledger.h"
#include "records/Addresses.h"
#include "records/ChildRecord.h"
#include "records/ClientRecord.h"
#include "records/Sponsors.h"
#include "records/windows/AddNewClient.h"
#include "records/windows/AlternateSponsors.h"
#include "records/windows/CFiles.h"
#include "records/windows/ChildVisual.h"
#include "records/windows/RecordsWindowNames.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/windows/MdiWindowManager.h"
#include "store/SingleRowTable.h"
#include "support/AllWindowNames.h"
#include "support/WindowChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The family and child windows driven as a clerk drives them, offscreen.
class FamilyWindowsTest : public QObject {
    Q_OBJECT

private:
    // Adds seeded rows and lookup helpers to WindowTestFixture; the two ids are what the inserts
    // returned.
    struct Desk : WindowTestFixture {
        // Id of the "Standard" row in the Hourly table; the first test expects a new child to be
        // stored with this rate.
        qint64 standardRate = 0;
        qint64 toddlers = 0;

        Desk()
        {
            // The classroom, program and rate rows are the ones a new child window shows as its
            // defaults, which is why the first test expects "Toddlers" and "Standard" without
            // choosing them.
            Database groups = database(QStringLiteral("Groups.Mdb"));
            toddlers = groups.insert(QStringLiteral("Classrooms"),
                                     {{QStringLiteral("Classroom Name"), QStringLiteral("Toddlers")}});
            groups.insert(QStringLiteral("Programs"), {{QStringLiteral("Program Name"), QStringLiteral("Full Time")}});
            standardRate = database(QStringLiteral("Rateinfo.Mdb"))
                        .insert(QStringLiteral("Hourly"), {{QStringLiteral("Table name"), QStringLiteral("Standard")}});
        }
        // activate returns the base window type, so dynamic_cast gives null if the active window
        // is not a CFiles.
        CFiles *lists() { return dynamic_cast<CFiles *>(windows().activate(window::CFiles)); }
        WorkingWindow *find(WindowName name) { return windows().find(name); }
        // qobject_cast gives null both when no window of that name is open and when it is of
        // another class, so tests can QVERIFY the result.
        template <typename T> T *find(WindowName name) { return qobject_cast<T *>(windows().find(name)); }
        // A family stored through the engine, with children.
        qint64 family(const QString &last, const QString &first, qint64 pin = noPin)
        {
            ClientRecord record;
            record.parent.lastName = last;
            record.parent.firstName = first;
            record.parent.pin = pin;
            // Stores the record directly, without any window, and returns the new client id from
            // the save result; a family made without a PIN keeps noPin.
            return ClientRecords(folder).save(record, {}, session.clock.today()).clientId;
        }
        // Every child made here has the last name "Kid" and starts on the fixture's today, which
        // is why window titles later read "Tom Kid".
        qint64 child(qint64 clientId, const QString &first)
        {
            ChildDetails details;
            details.clientId = clientId;
            details.lastName = QStringLiteral("Kid");
            details.firstName = first;
            details.startDate = session.clock.today();
            return ChildRecords(folder).save(details, false);
        }
        AddNewClient *openFamily(qint64 clientId)
        {
            // A toEdit request that carries a client id opens that family for editing, titled
            // "Edit Client File" rather than "Client Information".
            WindowRequest request = WindowRequest::toEdit();
            request.clientId = clientId;
            return qobject_cast<AddNewClient *>(windows().open(window::AddNewClient, request));
        }
        // Writes a small solid-colour JPEG into the temporary folder and returns its path, so a
        // choosePicture hook can hand over a real file without a file dialog.
        QString picture(const QString &name)
        {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            const QString path = QDir(pictures.path()).filePath(name);
            image.save(path, "JPG");
            return path;
        }
        // QTemporaryDir removes its folder and the pictures in it when the Desk is destroyed.
        QTemporaryDir pictures;
    };

    // Collects each row's text in list order, so whole lists can be compared in a single QCOMPARE.
    static QStringList entries(QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }
    // Leaves a box by Tab, as a clerk moves on (Enter would press the window's Ok).
    static void leave(QWidget *window, const QString &box)
    {
        auto *edit = control<QLineEdit>(window, box);
        // Qt gives keyboard focus only to a widget in the active window; without this the Tab
        // would not move focus away and the box's leave checks would not run.
        QApplication::setActiveWindow(edit->window());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
    }

private Q_SLOTS:
    void clerkAddsAFamilyWithFeeChildrenSponsorAddressAndPicture();
    void familyAddedToTheSampleCenterIsBilledAndListed();
    void pinBoxesRefuseShortLongAndTakenPins();
    void pinBoxesEchoAsPasswordsAndShowOnlyWhereAllowed();
    void emptiedPinIsRemoved();
    void payorIsOneAdult();
    void childWindowRefusesAPlaceTheWaitingListCannotHold();
    void childIsSavedIntoItsOwnClientWindowsFamily();
    void waitingChildLeavesTheFamilyAndClosingDeactivatesIt();
    void childButtonsOpenTheirWindowsByName();
    void tuitionNeedsAChosenChild();
    void billingTypeListsItsRateTables_data();
    void billingTypeListsItsRateTables();
    void subsidyWindowClearsCutoffAndLimits();
    void sponsorsWindowRefusesATakenPin();
    void addressesSwitchHouseholds();
    void daysPickerFillsDaysRegistered();
    void missingPictureIsReported();
};

// Follows one new family from the Lists window's Add button to Ok, checking the fee, children,
// picture, sponsor and address as each is stored.
void FamilyWindowsTest::clerkAddsAFamilyWithFeeChildrenSponsorAddressAndPicture()
{
    Desk desk;
    // RegAmt is the registration fee that the family window shows and later posts; the
    // ReceiptsCopies value ends up as the fee row's acctCode, as the checks below expect.
    desk.insert(QStringLiteral("Rateinfo.Mdb"), QStringLiteral("Preferences"),
                {{QStringLiteral("RegAmt"), 25.0}, {QStringLiteral("ReceiptsCopies"), 7}});
    CFiles *lists = desk.lists();
    click(lists, QStringLiteral("AddButton"));
    auto *family = desk.find<AddNewClient>(window::AddNewClient);
    QVERIFY(family);
    QCOMPARE(family->windowTitle(), QStringLiteral("Client Information"));
    // The fee appears as 25.00 in Text1 before anything is stored; after the store it becomes a
    // ledger row of 2500 cents.
    QCOMPARE(control<QLineEdit>(family, QStringLiteral("Text1"))->text(), QStringLiteral("25.00"));
    QVERIFY(control<QCheckBox>(family, QStringLiteral("Check2"))->isHidden());

    type(family, QStringLiteral("MaskedEdit1_0"), QStringLiteral("ortega"));
    type(family, QStringLiteral("MaskedEdit1_1"), QStringLiteral("lucia"));
    // A name typed in lower case comes back capitalized, and Text2 already holds the fixture's
    // today.
    QCOMPARE(control<QLineEdit>(family, QStringLiteral("MaskedEdit1_0"))->text(), QStringLiteral("Ortega"));
    QCOMPARE(control<QLineEdit>(family, QStringLiteral("Text2"))->text(), QStringLiteral("03/05/2024"));
    // The PIN is typed with a leading zero and stored as the integer 4711, so the zero is not
    // kept; the spouse PIN below becomes 4712 the same way.
    type(family, QStringLiteral("MaskedEdit1_3"), QStringLiteral("04711"));
    type(family, QStringLiteral("MaskedEdit1_4"), QStringLiteral("Ortega"));
    type(family, QStringLiteral("MaskedEdit1_5"), QStringLiteral("Marco"));
    type(family, QStringLiteral("MaskedEdit1_7"), QStringLiteral("04712"));

    // Adding a child stores the family first, with its fee, and keeps the window open.
    click(family, QStringLiteral("AddNewChild"));
    // The client id exists only after AddNewChild has stored the family, so it is read here and
    // not before.
    const qint64 clientId = family->clientId();
    QVERIFY(clientId > 0);
    QCOMPARE(family->windowTitle(), QStringLiteral("Edit Client File"));
    // The ledger is opened for the year the fixture's clock falls in, and the new family has
    // exactly one row: the registration fee.
    const QList<LedgerRow> fee = Ledger(desk.folder, LedgerKind::Family, 2024).rows(clientId);
    QCOMPARE(fee.size(), 1);
    QCOMPARE(fee[0].desc, QStringLiteral("Registration Fee"));
    QCOMPARE(fee[0].amount, Money::fromCents(2500));
    QCOMPARE(fee[0].acctCode, 7);
    QVERIFY(lists->familyIds().contains(clientId));

    // The first AddNewChild click above has already opened the child window, so the loop clicks it
    // again only after the first child is saved.
    for (const char *first : {"Mia", "Leo"}) {
        WorkingWindow *child = desk.find(window::AddChild);
        QVERIFY(child);
        // The child's last name defaults to the family's last name.
        QCOMPARE(control<QLineEdit>(child, QStringLiteral("MaskedEdit1_0"))->text(), QStringLiteral("Ortega"));
        QCOMPARE(control<QComboBox>(child, QStringLiteral("Combo1_0"))->currentText(), QStringLiteral("Toddlers"));
        QCOMPARE(control<QComboBox>(child, QStringLiteral("Combo1_3"))->currentText(), QStringLiteral("Standard"));
        type(child, QStringLiteral("MaskedEdit1_1"), QLatin1String(first));
        // A year typed with two digits or four is the same year.
        const bool mia = QLatin1String(first) == QLatin1String("Mia");
        type(child, QStringLiteral("MaskedEdit1_2"), mia ? QStringLiteral("060121") : QStringLiteral("06012021"));
        click(child, QStringLiteral("Command3D1"));
        // Command3D1 saves the child and closes its window, so no AddChild window is left open.
        QVERIFY(!desk.find(window::AddChild));
        if (mia)
            click(family, QStringLiteral("AddNewChild"));
    }
    // Each row is the child's "Last,First" padded to 35 characters and followed by the birth date;
    // both children show the same date even though the years were typed in different lengths.
    QCOMPARE(entries(control<QListWidget>(family, QStringLiteral("List1"))),
             (QStringList{QStringLiteral("Ortega,Mia").leftJustified(35) + QStringLiteral("06/01/2021"),
                          QStringLiteral("Ortega,Leo").leftJustified(35) + QStringLiteral("06/01/2021")}));
    QCOMPARE(ClientRecords(desk.folder).read(clientId)->numberOfChildren, 2);
    const QList<FamilyChildEntry> kids = ClientRecords(desk.folder).children(clientId);
    // The second child saved gets childOrder 2, numbering the children within the family in the
    // order they were added.
    QCOMPARE(ChildRecords(desk.folder).read(kids[1].childId)->childOrder, std::optional<int>(2));
    QCOMPARE(ChildRecords(desk.folder).read(kids[1].childId)->rate, std::optional<qint64>(desk.standardRate));

    // A picture for the child that is chosen: copied into the data folder under its name.
    family->choosePicture = [&desk] { return desk.picture(QStringLiteral("leo.jpg")); };
    // The picture goes to the second child, whose stored photo name is "Child" plus the child id
    // with a .bmp ending, even though the source file is a JPEG.
    click(family, QStringLiteral("SSCommand2"));
    const QString leoPicture = QStringLiteral("Child%1.bmp").arg(kids[1].childId);
    QCOMPARE(ChildRecords(desk.folder).read(kids[1].childId)->photo, leoPicture);
    QVERIFY(QFile::exists(QDir(desk.folder.path()).filePath(leoPicture)));
    // SSCommand1 opens the ChildVisual window; on failure QVERIFY2 prints every prompter text,
    // joined by bars, so a refusal message shows in the test log.
    click(family, QStringLiteral("SSCommand1"));
    auto *visual = desk.find<ChildVisual>(window::ChildVisual);
    QVERIFY2(visual && visual->showsPicture(), qPrintable(desk.prompter.texts().join(QLatin1Char('|'))));
    click(visual, QStringLiteral("Command1"));

    // A sponsor who may pick the children up.
    click(family, QStringLiteral("ClientSponsor"));
    auto *sponsors = desk.find<AlternateSponsors>(window::AlternateSponsors);
    QVERIFY(sponsors);
    // The sponsor window starts with the family's last name in Text1_0.
    QCOMPARE(control<QLineEdit>(sponsors, QStringLiteral("Text1_0"))->text(), QStringLiteral("Ortega"));
    type(sponsors, QStringLiteral("Text1_8"), QStringLiteral("Ruiz"));
    type(sponsors, QStringLiteral("Text1_9"), QStringLiteral("Elena"));
    type(sponsors, QStringLiteral("Text1_10"), QStringLiteral("2/3/1951"));
    // Leaving the box pads a one-digit month and day to two digits and adds the leading zeros the
    // stored form needs.
    leave(sponsors, QStringLiteral("Text1_10"));
    QCOMPARE(control<QLineEdit>(sponsors, QStringLiteral("Text1_10"))->text(), QStringLiteral("02/03/1951"));
    // It takes typing as every date box does: the slashes need not be typed.
    type(sponsors, QStringLiteral("Text1_2"), QStringLiteral("04151980"));
    leave(sponsors, QStringLiteral("Text1_2"));
    QCOMPARE(control<QLineEdit>(sponsors, QStringLiteral("Text1_2"))->text(), QStringLiteral("04/15/1980"));
    type(sponsors, QStringLiteral("Text1_11"), QStringLiteral("33333"));
    // Index 1 is stored as relationship 0, one less than the index, as the checks below show.
    control<QComboBox>(sponsors, QStringLiteral("Combo1_2"))->setCurrentIndex(1);   // Grandmother
    control<QComboBox>(sponsors, QStringLiteral("Combo2_2"))->setCurrentIndex(1);   // Female
    // The sponsor picture is stored under "Alt1" followed by the client id.
    sponsors->choosePicture = [&desk] { return desk.picture(QStringLiteral("elena.jpg")); };
    click(sponsors, QStringLiteral("Command1_2"));
    click(sponsors, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::AlternateSponsors));
    // The people array is indexed by SponsorsRecord slots: the typed sponsor is in FirstSponsor,
    // while the birthday typed into Text1_2 belongs to the Parent slot.
    const SponsorPerson elena = Sponsors(desk.folder).read(clientId).people[SponsorsRecord::FirstSponsor];
    QCOMPARE(elena.pin, 33333);
    QCOMPARE(Sponsors(desk.folder).read(clientId).people[SponsorsRecord::Parent].birthday, QStringLiteral("04/15/1980"));
    QCOMPARE(elena.relationship, 0);
    QCOMPARE(elena.female, std::optional<bool>(true));
    QCOMPARE(elena.photo, QStringLiteral("Alt1%1.bmp").arg(clientId));
    // The Lists window names a sponsor as "Last, First" and then the family's parent in
    // parentheses.
    QVERIFY(entries(control<QListWidget>(lists, QStringLiteral("List1_3")))
                .contains(QStringLiteral("Ruiz, Elena (Ortega, Lucia)")));

    // The home address.
    click(family, QStringLiteral("ClientAddress"));
    // The address window opens on the custodial household, as the record read back below shows.
    WorkingWindow *address = desk.find(window::Addresses);
    QCOMPARE(address->windowTitle(), QStringLiteral("Address"));
    type(address, QStringLiteral("MaskedEdit1_0"), QStringLiteral("12 elm street"));
    type(address, QStringLiteral("MaskedEdit1_2"), QStringLiteral("Millbrook"));
    type(address, QStringLiteral("MaskedEdit1_3"), QStringLiteral("oh"));
    type(address, QStringLiteral("MaskedEdit1_5"), QStringLiteral("5135550123"));
    click(address, QStringLiteral("Command3D1"));
    // Street words are capitalized, the state is upper-cased and the phone is stored as its ten
    // digits.
    const AddressRecord home = *AddressBook(desk.folder).read(clientId, Household::Custodial);
    QCOMPARE(home.fields[0], QStringLiteral("12 Elm Street"));
    QCOMPARE(home.fields[3], QStringLiteral("OH"));
    QCOMPARE(home.fields[5], QStringLiteral("5135550123"));

    // Ok closes the family window, and an empty prompter shows that no warning came up at any
    // point in the whole flow.
    click(family, QStringLiteral("AddNewOK"));
    QVERIFY(!desk.find(window::AddNewClient));
    QCOMPARE(desk.prompter.texts(), QStringList());
    QVERIFY(entries(control<QListWidget>(lists, QStringLiteral("List1_0"))).contains(QStringLiteral("Ortega, Lucia")));
    QVERIFY(entries(control<QListWidget>(lists, QStringLiteral("List1_1")))
                .contains(QStringLiteral("Ortega, Leo (Ortega, Lucia)")));
    const ClientRecord stored = *ClientRecords(desk.folder).read(clientId);
    QCOMPARE(stored.parent.pin, 4711);
    QCOMPARE(stored.spouse.pin, 4712);
    QVERIFY(!stored.deactivated);
}

// Builds a sample center, adds a family with two weekly-billed children through the windows, then
// bills and posts one week for that family alone.
void FamilyWindowsTest::familyAddedToTheSampleCenterIsBilledAndListed()
{
    const QDate today(2024, 3, 20);
    WindowTestFixture desk(today, WindowTestFixture::Folder::Empty);
    // Starts from an empty folder and fills it with the sample center; the settings are then
    // reloaded so the session sees the center this creates.
    makeSampleCenter(desk.folder, {8, 1, 3}, today);
    desk.session.center = loadCenterSettings(desk.folder);
    auto *lists = dynamic_cast<CFiles *>(desk.windows().activate(window::CFiles));
    // The count taken before the add lets the check below prove that exactly one family was added.
    const int familiesBefore = static_cast<int>(lists->familyIds().size());

    click(lists, QStringLiteral("AddButton"));
    auto *family = qobject_cast<AddNewClient *>(desk.windows().find(window::AddNewClient));
    type(family, QStringLiteral("MaskedEdit1_0"), QStringLiteral("Quinn"));
    type(family, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Harper"));
    type(family, QStringLiteral("MaskedEdit1_3"), QStringLiteral("00042"));
    for (const char *first : {"Ava", "Eli"}) {
        click(family, QStringLiteral("AddNewChild"));
        WorkingWindow *child = desk.windows().find(window::AddChild);
        type(child, QStringLiteral("MaskedEdit1_1"), QLatin1String(first));
        type(child, QStringLiteral("MaskedEdit1_3"), QStringLiteral("030424"));
        auto *billingType = control<QComboBox>(child, QStringLiteral("Combo1_2"));
        // findData picks the entry whose item data is 2, not the entry at row 2.
        billingType->setCurrentIndex(billingType->findData(2));   // Weekly
        // The rate list must fill as soon as a billing type is chosen, or the child could not be
        // given a rate.
        QVERIFY(control<QComboBox>(child, QStringLiteral("Combo1_3"))->count() > 0);
        control<QComboBox>(child, QStringLiteral("Combo1_3"))->setCurrentIndex(0);
        click(child, QStringLiteral("Command3D1"));
    }
    const qint64 clientId = family->clientId();
    click(family, QStringLiteral("AddNewOK"));
    QCOMPARE(desk.prompter.texts(), QStringList());
    QCOMPARE(lists->familyIds().size(), familiesBefore + 1);
    QVERIFY(entries(control<QListWidget>(lists, QStringLiteral("List1_1"))).contains(QStringLiteral("Quinn, Eli (Quinn, Harper)")));

    // The week is billed and posted for the new family's two children, who have not come
    // yet: the center charges a family that is absent all week.
    writeSingleRow(desk.folder, QStringLiteral("Rateinfo.Mdb"), QStringLiteral("Preferences"),
                   {{QStringLiteral("FamilyAbsent"), true}});
    // One week is billed and posted, for this client only, and its children are filled in below.
    BillingRequest request;
    request.period = {QDate(2024, 3, 4), QDate(2024, 3, 10)};
    request.today = today;
    request.post = true;
    request.families = {clientId};
    // billingChildren lists the family's chosen children, and the request keys them by child id.
    for (const ChosenChild &child : billingChildren(desk.folder, clientId))
        request.children.insert(child.childId, child);
    QCOMPARE(request.children.size(), 2);
    const BillingResult result = runBilling(desk.folder, request);
    QCOMPARE(result.outcome, BillingResult::Outcome::Completed);
    QCOMPARE(result.children.size(), 2);
    // An empty notPosted list means every bill in the run was posted to the ledger.
    QVERIFY(result.notPosted.isEmpty());
    // Money starts at zero, so charged is the sum of the children's care.
    Money charged;
    for (const ChildBill &child : result.children)
        charged += child.care;
    QVERIFY(charged > Money());
    // The center's registration fee came first, with the family, then the week.
    const QList<LedgerRow> ledger = Ledger(desk.folder, LedgerKind::Family, 2024).rows(clientId);
    // The ledger now has the fee row first and the billing row (type "B") second.
    QCOMPARE(ledger.size(), 2);
    QCOMPARE(ledger[0].desc, QStringLiteral("Registration Fee"));
    QCOMPARE(ledger[1].transType, QStringLiteral("B"));
    // The center's weekly family and child charges come on top of the care.
    QVERIFY(ledger[1].amount >= charged.roundedToCents());
    // The balance on the billing row is the running total: the fee plus the week's charge.
    QCOMPARE(ledger[1].balance, ledger[0].amount + ledger[1].amount);
}

// Checks the parent and spouse PIN boxes: too short, too long, the same for both adults, and
// already used by another family.
void FamilyWindowsTest::pinBoxesRefuseShortLongAndTakenPins()
{
    Desk desk;
    desk.family(QStringLiteral("Jones"), QStringLiteral("Jill"), 12345);
    WindowRequest request = WindowRequest::toAdd();
    WorkingWindow *family = desk.windows().open(window::AddNewClient, request);
    type(family, QStringLiteral("MaskedEdit1_0"), QStringLiteral("Smith"));
    type(family, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Anna"));

    type(family, QStringLiteral("MaskedEdit1_3"), QStringLiteral("1234"));
    leave(family, QStringLiteral("MaskedEdit1_3"));
    // A four-digit PIN is refused when the box is left, not while typing.
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("PIN number cannot be less than 5 digits."));
    type(family, QStringLiteral("MaskedEdit1_3"), QStringLiteral("123456"));
    // The box keeps only five characters, so the sixth digit typed is dropped and a warning is
    // shown at once.
    QCOMPARE(control<QLineEdit>(family, QStringLiteral("MaskedEdit1_3"))->text(), QStringLiteral("12345"));
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("Parent's PIN number cannot be more than 5 digits."));
    type(family, QStringLiteral("MaskedEdit1_7"), QStringLiteral("12345"));
    leave(family, QStringLiteral("MaskedEdit1_7"));
    QCOMPARE(desk.prompter.texts().last(),
             QStringLiteral("PIN number cannot be the same for the Parent and the Spouse."));
    // Clearing the spouse PIN means the next check can only be about the other family's PIN, not a
    // parent and spouse match.
    type(family, QStringLiteral("MaskedEdit1_7"), QString());
    // Another family's PIN is told as soon as the box is left...
    type(family, QStringLiteral("MaskedEdit1_3"), QStringLiteral("12345"));
    leave(family, QStringLiteral("MaskedEdit1_3"));
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("PIN number already in use by JILL JONES."));

    // ...and refused at the save, which stores nothing.
    const int messages = static_cast<int>(desk.prompter.messages.size());
    click(family, QStringLiteral("AddNewOK"));
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("PIN number already in use by JILL JONES."));
    QCOMPARE(desk.prompter.messages.size(), messages + 1);
    QVERIFY(desk.find(window::AddNewClient));
    // Parents Information still holds only the other family's row, so the refused save stored
    // nothing.
    QCOMPARE(Database::open(desk.folder, QStringLiteral("Clients.MDB"))
                 .select(QStringLiteral("SELECT * FROM \"Parents Information\"")).size(), 1);

    // A free PIN lets the same open window save and close.
    type(family, QStringLiteral("MaskedEdit1_3"), QStringLiteral("54321"));
    click(family, QStringLiteral("AddNewOK"));
    QVERIFY(!desk.find(window::AddNewClient));
}

// PIN boxes echo as passwords; ShowPins reveals them, but in restricted user mode ShowPins is
// hidden in both the family and sponsor windows.
void FamilyWindowsTest::pinBoxesEchoAsPasswordsAndShowOnlyWhereAllowed()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"), 12345);
    AddNewClient *family = desk.openFamily(smith);
    auto *pin = control<QLineEdit>(family, QStringLiteral("MaskedEdit1_3"));
    QCOMPARE(pin->echoMode(), QLineEdit::Password);
    QCOMPARE(pin->text(), QStringLiteral("12345"));
    click(family, QStringLiteral("ShowPins"));
    QCOMPARE(pin->echoMode(), QLineEdit::Normal);
    // The window is closed and opened again after the mode changes, so the restricted checks look
    // at a window opened under the new mode.
    family->close();

    desk.session.userMode = UserMode::Restricted;
    family = desk.openFamily(smith);
    QVERIFY(control<QCheckBox>(family, QStringLiteral("ShowPins"))->isHidden());
    QCOMPARE(control<QLineEdit>(family, QStringLiteral("MaskedEdit1_7"))->echoMode(), QLineEdit::Password);
    WindowRequest request;
    request.clientId = smith;
    WorkingWindow *sponsors = desk.windows().open(window::AlternateSponsors, request);
    QVERIFY(control<QCheckBox>(sponsors, QStringLiteral("ShowPins"))->isHidden());
    QCOMPARE(control<QLineEdit>(sponsors, QStringLiteral("Text1_3"))->echoMode(), QLineEdit::Password);
}

void FamilyWindowsTest::emptiedPinIsRemoved()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"), 12345);
    AddNewClient *family = desk.openFamily(smith);
    // Clearing the PIN and pressing Ok must remove it rather than keep the old value.
    type(family, QStringLiteral("MaskedEdit1_3"), QString());
    click(family, QStringLiteral("AddNewOK"));
    QCOMPARE(ClientRecords(desk.folder).read(smith)->parent.pin, noPin);
    // In the table the removed PIN is stored in the "Mother Pin" column as 0, while the record
    // reads it back as noPin.
    QCOMPARE(Database::open(desk.folder, QStringLiteral("Clients.MDB"))
                 .selectFirst(QStringLiteral("SELECT \"Mother Pin\" FROM \"Parents Information\""))
                 ->integer(0),
             0);
}

// The two primary-payor boxes behave as a pair: checking one clears the other, and unchecking Dad
// checks Mom again, so one adult stays the payor.
void FamilyWindowsTest::payorIsOneAdult()
{
    Desk desk;
    AddNewClient *family = desk.openFamily(desk.family(QStringLiteral("Smith"), QStringLiteral("Anna")));
    click(family, QStringLiteral("PrimaryPayorMom"));
    QVERIFY(control<QCheckBox>(family, QStringLiteral("PrimaryPayorMom"))->isChecked());
    QVERIFY(!control<QCheckBox>(family, QStringLiteral("PrimaryPayorDad"))->isChecked());
    click(family, QStringLiteral("PrimaryPayorDad"));
    QVERIFY(!control<QCheckBox>(family, QStringLiteral("PrimaryPayorMom"))->isChecked());
    click(family, QStringLiteral("PrimaryPayorDad"));
    QVERIFY(control<QCheckBox>(family, QStringLiteral("PrimaryPayorMom"))->isChecked());
}

// Walks the child window's save checks in the order they fire: last name, first name, child number
// range, withdrawal date, start date. Each refusal moves focus to the box at fault and stores
// nothing.
void FamilyWindowsTest::childWindowRefusesAPlaceTheWaitingListCannotHold()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"));
    AddNewClient *family = desk.openFamily(smith);
    click(family, QStringLiteral("AddNewChild"));
    WorkingWindow *child = desk.find(window::AddChild);
    type(child, QStringLiteral("MaskedEdit1_0"), QString());
    click(child, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts().last(),
             QStringLiteral("You must have Child's Last name completed before proceeding."));
    type(child, QStringLiteral("MaskedEdit1_0"), QStringLiteral("Smith"));
    click(child, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts().last(),
             QStringLiteral("You must have Child's First name completed before proceeding."));
    // The first-name refusal is shown with the Warning icon.
    QCOMPARE(desk.prompter.messages.last().icon, Prompter::Icon::Warning);
    QCOMPARE(child->focusWidget(), control<QLineEdit>(child, QStringLiteral("MaskedEdit1_1")));
    type(child, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Tom"));
    type(child, QStringLiteral("MaskEdBox1"), QStringLiteral("768"));
    click(child, QStringLiteral("Command3D1"));
    // 768 is one past the top of the allowed range of 1 to 767, so the save is refused.
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("Child # must be a number from 1 to 767."));
    QCOMPARE(child->focusWidget(), control<QLineEdit>(child, QStringLiteral("MaskEdBox1")));
    QVERIFY(desk.find(window::AddChild));
    QCOMPARE(ClientRecords(desk.folder).children(smith).size(), 0);

    // 767, the top of the range, is accepted and later stored as the child's childOrder.
    type(child, QStringLiteral("MaskEdBox1"), QStringLiteral("767"));
    // A withdrawal on a day that does not exist, and a child billing could not start.
    type(child, QStringLiteral("Text1"), QStringLiteral("02/30/2024"));
    click(child, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts().last(), DateBox::invalidDateMessage());
    QCOMPARE(child->focusWidget(), control<QLineEdit>(child, QStringLiteral("Text1")));
    // The withdrawal date is retyped as eight digits without slashes and is stored later with
    // slashes added.
    type(child, QStringLiteral("Text1"), QStringLiteral("06282024"));
    type(child, QStringLiteral("MaskedEdit1_3"), QString());
    click(child, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts().last(), ChildRecords::missingStartDateMessage());
    QCOMPARE(child->focusWidget(), control<QLineEdit>(child, QStringLiteral("MaskedEdit1_3")));
    QCOMPARE(ClientRecords(desk.folder).children(smith).size(), 0);

    type(child, QStringLiteral("MaskedEdit1_3"), QStringLiteral("01/02/2024"));
    click(child, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::AddChild));
    QCOMPARE(ClientRecords(desk.folder).children(smith).value(0).childOrder, std::optional<int>(767));
    const ChildDetails stored = *ChildRecords(desk.folder).read(ClientRecords(desk.folder).children(smith)[0].childId);
    // The withdrawal date is kept as text in MM/DD/YYYY form, while the start date is kept as a
    // QDate.
    QCOMPARE(stored.withdrawDate, QStringLiteral("06/28/2024"));
    QCOMPARE(stored.startDate, QDate(2024, 1, 2));
}

// A child is saved into the family of the client window that opened it, even after the Lists
// window has moved the session to another family.
void FamilyWindowsTest::childIsSavedIntoItsOwnClientWindowsFamily()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"));
    const qint64 adams = desk.family(QStringLiteral("Adams"), QStringLiteral("Beth"));
    CFiles *lists = desk.lists();
    AddNewClient *family = desk.openFamily(smith);
    click(family, QStringLiteral("AddNewChild"));
    // Meanwhile the Lists window moves on to another family.
    lists->selectFamily(adams);
    QCOMPARE(desk.session.currentClientId, adams);
    WorkingWindow *child = desk.find(window::AddChild);
    type(child, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Tom"));
    // Ok in the client window stores the child being added first.
    click(family, QStringLiteral("AddNewOK"));
    QVERIFY(!desk.find(window::AddChild));
    QVERIFY(desk.find(window::AddNewClient));
    QCOMPARE(ClientRecords(desk.folder).children(smith).size(), 1);
    QCOMPARE(ClientRecords(desk.folder).children(adams).size(), 0);
    QCOMPARE(control<QListWidget>(family, QStringLiteral("List1"))->count(), 1);
    QVERIFY(lists->selectedChildId().has_value());
    // The Lists window selects the child that was just saved.
    QCOMPARE(*lists->selectedChildId(), ClientRecords(desk.folder).children(smith)[0].childId);
}

// Marking an existing child with Check1 and saving takes it off the family's list; closing the
// family with Cancel then deactivates it and removes it from the Lists window.
void FamilyWindowsTest::waitingChildLeavesTheFamilyAndClosingDeactivatesIt()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"));
    const qint64 tom = desk.child(smith, QStringLiteral("Tom"));
    CFiles *lists = desk.lists();
    QVERIFY(lists->familyIds().contains(smith));
    AddNewClient *family = desk.openFamily(smith);
    auto *children = control<QListWidget>(family, QStringLiteral("List1"));
    QCOMPARE(children->count(), 1);
    click(family, QStringLiteral("EditChild"));
    WorkingWindow *child = desk.find(window::AddChild);
    QCOMPARE(child->windowTitle(), QStringLiteral("Edit Child"));
    // The child made by the helper is the family's first, so its number shows as 1.
    QCOMPARE(control<QLineEdit>(child, QStringLiteral("MaskEdBox1"))->text(), QStringLiteral("1"));
    click(child, QStringLiteral("Check1"));
    click(child, QStringLiteral("Command3D1"));
    QCOMPARE(children->count(), 0);
    // The test expects the removed child's childOrder to become 32001, and the family's child
    // count to drop to 0.
    QCOMPARE(ChildRecords(desk.folder).read(tom)->childOrder, std::optional<int>(32001));
    QCOMPARE(ClientRecords(desk.folder).read(smith)->numberOfChildren, 0);

    click(family, QStringLiteral("AddNewCancel"));
    QVERIFY(ClientRecords(desk.folder).read(smith)->deactivated);
    QVERIFY(!lists->familyIds().contains(smith));
}

// Each child button opens its named window with a request that carries both the only child's id
// and the family's id.
void FamilyWindowsTest::childButtonsOpenTheirWindowsByName()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"));
    const qint64 tom = desk.child(smith, QStringLiteral("Tom"));
    AddNewClient *family = desk.openFamily(smith);
    const QList<std::pair<QString, WindowName>> buttons = {
        {QStringLiteral("ChildSchedule"), window::Scheduling},
        {QStringLiteral("ChildRoster"), window::EditRosters},
        {QStringLiteral("ChildImmun"), window::Immunizations},
        {QStringLiteral("ChildMedical"), window::Medical},
        {QStringLiteral("ChildEmergency"), window::Emergency},
        {QStringLiteral("ChildSubsidy"), window::SubInfo},
    };
    // QVERIFY2 prints the window name, so a failure shows which button did not open its window.
    for (const auto &[buttonName, name] : buttons) {
        click(family, buttonName);
        WorkingWindow *opened = desk.find(name);
        QVERIFY2(opened, qPrintable(name.text()));
        QCOMPARE(opened->request().childId, std::optional<qint64>(tom));
        QCOMPARE(opened->request().clientId, std::optional<qint64>(smith));
    }
    // Titles are built from the child's first and last names, which is why the helper's fixed last
    // name "Kid" appears.
    QCOMPARE(desk.find(window::Medical)->windowTitle(), QStringLiteral("Medical Information for Tom Kid"));
    QCOMPARE(desk.find(window::EditRosters)->request().useOr(RosterChoice::Printing), RosterChoice::ChildRosters);
    QCOMPARE(desk.find(window::SubInfo)->windowTitle(), QStringLiteral("Subsidy Information for Tom Kid"));
}

// The tuition window refuses to open without a child and closes itself; with a child it stores the
// amount and a discount in dollars.
void FamilyWindowsTest::tuitionNeedsAChosenChild()
{
    Desk desk;
    WorkingWindow *tuition = desk.windows().open(window::ChildTuition);
    QCOMPARE(desk.prompter.texts(), QStringList{QStringLiteral("You must first select a child before using this option.")});
    // QTRY_VERIFY keeps the event loop running until the window has closed, since the close does
    // not happen at once.
    QTRY_VERIFY(!desk.find(window::ChildTuition));
    Q_UNUSED(tuition);

    const qint64 tom = desk.child(desk.family(QStringLiteral("Smith"), QStringLiteral("Anna")), QStringLiteral("Tom"));
    WindowRequest request;
    request.childId = tom;
    tuition = desk.windows().open(window::ChildTuition, request);
    // The expected title ends in a space.
    QCOMPARE(tuition->windowTitle(), QStringLiteral("Child Tuition "));
    // Whole dollars typed are stored in cents: 180 becomes 18000 and 15 becomes 1500.
    type(tuition, QStringLiteral("Text1_0"), QStringLiteral("180"));
    type(tuition, QStringLiteral("Text1_1"), QStringLiteral("15"));
    // Option1_1 marks the discount as dollars rather than another kind, which discountInDollars
    // confirms.
    click(tuition, QStringLiteral("Option1_1"));
    click(tuition, QStringLiteral("Command3D1"));
    const Tuition stored = ChildRecords(desk.folder).tuition(tom);
    QCOMPARE(stored.amount, std::optional<Money>(Money::fromCents(18000)));
    QCOMPARE(stored.discount, std::optional<Money>(Money::fromCents(1500)));
    QVERIFY(stored.discountInDollars);
}

// Columns: the window to open, the center's semimonthly setting, the billing type's item data, the
// rate names expected in list order, and the label the type shows.
void FamilyWindowsTest::billingTypeListsItsRateTables_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("semiMonthly");
    QTest::addColumn<int>("billingType");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QString>("typeName");
    // A progressive rate is listed by its weekday table; the subsidy window lists the " Sub" twins.
    QTest::newRow("child, progressive") << "AddChild" << false << 5 << QStringList{"Toddler Prog"} << "Progressive";
    QTest::newRow("subsidy, progressive") << "SubInfo" << false << 5 << QStringList{"Agency Prog"} << "Progressive";
    // This row expects "Full Week" before "Short Week", the reverse of the order they are inserted
    // below.
    QTest::newRow("child, weekly") << "AddChild" << false << 2 << QStringList{"Full Week", "Short Week"} << "Weekly";
    QTest::newRow("subsidy, weekly") << "SubInfo" << false << 2 << QStringList{"Agency Week"} << "Weekly";
    // With semimonthly on, type 3 shows as "Semimonthly" and lists the Biweekly table's rows; with
    // it off, the subsidy row shows "Biweekly" and, with no "Biweekly Sub" rows, lists nothing.
    QTest::newRow("child, semimonthly") << "AddChild" << true << 3 << QStringList{"Half Month"} << "Semimonthly";
    QTest::newRow("subsidy, biweekly") << "SubInfo" << false << 3 << QStringList() << "Biweekly";
}

void FamilyWindowsTest::billingTypeListsItsRateTables()
{
    QFETCH(QString, window);
    QFETCH(bool, semiMonthly);
    QFETCH(int, billingType);
    QFETCH(QStringList, rates);
    QFETCH(QString, typeName);
    Desk desk;
    // Set before the window opens, since it decides the label type 3 shows.
    desk.session.center.useSemiMonthly = semiMonthly;
    const QString rateFile = QStringLiteral("Rateinfo.Mdb");
    const QList<QPair<QString, QString>> named = {
        {"reg days weekdays", "Toddler Prog"}, {"reg days weekdays Sub", "Agency Prog"},
        {"Weekly", "Short Week"},              {"Weekly", "Full Week"},
        {"Weekly Sub", "Agency Week"},         {"Biweekly", "Half Month"},
    };
    // Each pair inserts a named row into the given rate table; the " Sub" tables feed only the
    // subsidy window.
    for (const auto &[table, name] : named)
        desk.insert(rateFile, table, {{QStringLiteral("Table name"), name}});
    const qint64 tom = desk.child(desk.family(QStringLiteral("Smith"), QStringLiteral("Anna")), QStringLiteral("Tom"));
    WindowRequest request = WindowRequest::toEdit();
    request.childId = tom;
    WorkingWindow *opened = desk.windows().open(windowNamed(window), request);

    auto *types = control<QComboBox>(opened, QStringLiteral("Combo1_0"));
    auto *rateList = control<QComboBox>(opened, QStringLiteral("Combo1_1"));
    // The child window puts its type and rate boxes at Combo1_2 and Combo1_3, while the subsidy
    // window uses Combo1_0 and Combo1_1.
    if (window == QLatin1String("AddChild")) {
        types = control<QComboBox>(opened, QStringLiteral("Combo1_2"));
        rateList = control<QComboBox>(opened, QStringLiteral("Combo1_3"));
    }
    types->setCurrentIndex(types->findData(billingType));
    QCOMPARE(types->currentText(), typeName);
    QStringList listed;
    for (int row = 0; row < rateList->count(); ++row)
        listed.append(rateList->itemText(row));
    QCOMPARE(listed, rates);
    // With no rate to choose there is nothing to store, so the row ends here.
    if (rates.isEmpty())
        return;

    // The pair stored is the type's number and the chosen rate's number.
    rateList->setCurrentIndex(0);
    // The rate box's item data is the rate row's id, which the stored rate or subsidy must equal.
    const qint64 rate = rateList->currentData().toLongLong();
    click(opened, QStringLiteral("Command3D1"));
    QVERIFY2(!desk.find(windowNamed(window)), qPrintable(desk.prompter.texts().join(QLatin1Char('|'))));
    if (window == QLatin1String("AddChild")) {
        const ChildDetails stored = *ChildRecords(desk.folder).read(tom);
        QCOMPARE(stored.billTypeRate, std::optional<int>(billingType));
        QCOMPARE(stored.rate, std::optional<qint64>(rate));
    } else {
        const SubsidyInfo stored = ChildRecords(desk.folder).subsidyInfo(tom);
        QCOMPARE(stored.billTypeSub, std::optional<int>(billingType));
        QCOMPARE(stored.subsidy, std::optional<qint64>(rate));
    }
}

// Clearing the cutoff date and hours per day in the subsidy window removes them from the stored
// info while the food-program status is kept; the food-program window then opens modal from it.
void FamilyWindowsTest::subsidyWindowClearsCutoffAndLimits()
{
    Desk desk;
    const qint64 tom = desk.child(desk.family(QStringLiteral("Smith"), QStringLiteral("Anna")), QStringLiteral("Tom"));
    SubsidyInfo info;
    info.hoursPerDay = 8;
    info.cutoffDate = QDate(2024, 6, 30);
    info.foodProgramStatus = 1;
    ChildRecords(desk.folder).saveSubsidyInfo(tom, info);
    WindowRequest request;
    request.childId = tom;
    WorkingWindow *subsidy = desk.windows().open(window::SubInfo, request);
    // The stored cutoff date shows in MaskedEdit1_6, and food-program status 1 shows as "Reduced".
    QCOMPARE(control<QLineEdit>(subsidy, QStringLiteral("MaskedEdit1_6"))->text(), QStringLiteral("06/30/2024"));
    QCOMPARE(control<QComboBox>(subsidy, QStringLiteral("Combo2"))->currentText(), QStringLiteral("Reduced"));
    type(subsidy, QStringLiteral("MaskedEdit1_6"), QString());
    // MaskedEdit1_1 holds hours per day and MaskedEdit1_3 days per month, as the stored values
    // below show.
    type(subsidy, QStringLiteral("MaskedEdit1_1"), QString());
    type(subsidy, QStringLiteral("MaskedEdit1_3"), QStringLiteral("20"));
    click(subsidy, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::SubInfo));
    const SubsidyInfo stored = ChildRecords(desk.folder).subsidyInfo(tom);
    QVERIFY(!stored.cutoffDate.isValid());
    QVERIFY(!stored.hoursPerDay);
    QCOMPARE(stored.daysPerMonth, std::optional<double>(20));
    QCOMPARE(stored.foodProgramStatus, 1);

    // The food-program details open modal from here.
    subsidy = desk.windows().open(window::SubInfo, request);
    click(subsidy, QStringLiteral("Command1"));
    WorkingWindow *food = desk.find(window::FoodProgramInfo);
    QVERIFY(food && food->isModal());
    control<QComboBox>(food, QStringLiteral("Combo1"))->setCurrentIndex(1);
    // Combo2 index 3 is stored as race 3 when the food window's Command1 saves.
    control<QComboBox>(food, QStringLiteral("Combo2"))->setCurrentIndex(3);
    click(food, QStringLiteral("Command1"));
    QCOMPARE(ChildRecords(desk.folder).foodProgram(tom).race, std::optional<int>(3));
}

// Checks the sponsor window's gating and refusals: its Command1_5 button waits for a name, a bad
// date is refused on leave, and a PIN another family uses is refused both on leave and at save.
void FamilyWindowsTest::sponsorsWindowRefusesATakenPin()
{
    Desk desk;
    desk.family(QStringLiteral("Jones"), QStringLiteral("Jill"), 33333);
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"));
    WindowRequest request;
    request.clientId = smith;
    WorkingWindow *sponsors = desk.windows().open(window::AlternateSponsors, request);
    QVERIFY(!control<QPushButton>(sponsors, QStringLiteral("Command1_5"))->isEnabled());
    type(sponsors, QStringLiteral("Text1_20"), QStringLiteral("Ray"));
    type(sponsors, QStringLiteral("Text1_21"), QStringLiteral("Al"));
    // Command1_5 is enabled only once both Text1_20 and Text1_21 are filled.
    QVERIFY(control<QPushButton>(sponsors, QStringLiteral("Command1_5"))->isEnabled());
    type(sponsors, QStringLiteral("Text1_22"), QStringLiteral("13/45/2024"));
    leave(sponsors, QStringLiteral("Text1_22"));
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("Not a valid Date, please correct."));
    // The bad date is cleared so that the save below can be refused only for the PIN.
    type(sponsors, QStringLiteral("Text1_22"), QString());
    type(sponsors, QStringLiteral("Text1_23"), QStringLiteral("33333"));
    // Told when the box is left, and refused at the save.
    leave(sponsors, QStringLiteral("Text1_23"));
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("PIN number already in use by JILL JONES."));
    const int messages = static_cast<int>(desk.prompter.messages.size());
    click(sponsors, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.messages.size(), messages + 1);
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("PIN number already in use by JILL JONES."));
    QVERIFY(desk.find(window::AlternateSponsors));
    // The refused save left the family without any sponsors row.
    QVERIFY(!Sponsors(desk.folder).read(smith).hasSponsorsRow);
}

// The address window keeps both households' edits while switching between them and stores both
// when saved once.
void FamilyWindowsTest::addressesSwitchHouseholds()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"));
    AddressRecord home;
    home.fields[5] = QStringLiteral("4567");
    AddressBook(desk.folder).save(smith, Household::Custodial, home);
    WindowRequest request;
    request.clientId = smith;
    WorkingWindow *address = desk.windows().open(window::Addresses, request);
    // Only four phone digits were stored, so the mask shows underscores for the missing digits.
    QCOMPARE(control<QLineEdit>(address, QStringLiteral("MaskedEdit1_5"))->displayText(), QStringLiteral("(___) ___-4567"));
    type(address, QStringLiteral("MaskedEdit1_0"), QStringLiteral("1 Oak Lane"));
    click(address, QStringLiteral("Option3D1_1"));
    // Switching households changes the title and shows that household's own, still empty, fields.
    QCOMPARE(address->windowTitle(), QStringLiteral("Noncustodial Address"));
    QCOMPARE(control<QLineEdit>(address, QStringLiteral("MaskedEdit1_0"))->text(), QString());
    type(address, QStringLiteral("MaskedEdit1_6"), QStringLiteral("Ray Smith"));
    click(address, QStringLiteral("Command3D1"));
    // The street typed before the switch is stored in the custodial record and the saved phone
    // digits are kept, so switching did not drop the pending edit.
    QCOMPARE(AddressBook(desk.folder).read(smith, Household::Custodial)->fields[0], QStringLiteral("1 Oak Lane"));
    QCOMPARE(AddressBook(desk.folder).read(smith, Household::Custodial)->fields[5], QStringLiteral("4567"));
    QCOMPARE(AddressBook(desk.folder).read(smith, Household::Noncustodial)->fields[6], QStringLiteral("Ray Smith"));
}

// The days picker needs a stored child, so Command1 stores the new child first; the days checked
// in it then fill the count and the weekday pattern.
void FamilyWindowsTest::daysPickerFillsDaysRegistered()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"), QStringLiteral("Anna"));
    AddNewClient *family = desk.openFamily(smith);
    click(family, QStringLiteral("AddNewChild"));
    WorkingWindow *child = desk.find(window::AddChild);
    type(child, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Tom"));
    // The picker needs a stored child: the new child is stored first.
    click(child, QStringLiteral("Command1"));
    WorkingWindow *days = desk.find(window::SelectDays);
    QVERIFY(days && days->isModal());
    // Command1 has already stored the child, before the picker's choices are made.
    QCOMPARE(ClientRecords(desk.folder).children(smith).size(), 1);
    for (const char *day : {"Check1_0", "Check1_2", "Check1_4"})
        click(days, QLatin1String(day));
    click(days, QStringLiteral("Command1"));
    // Three boxes were checked, so MaskedEdit2 shows 3.
    QCOMPARE(control<QLineEdit>(child, QStringLiteral("MaskedEdit2"))->text(), QStringLiteral("3"));
    click(child, QStringLiteral("Command3D1"));
    const qint64 tom = ClientRecords(desk.folder).children(smith)[0].childId;
    QCOMPARE(ChildRecords(desk.folder).read(tom)->daysRegistered, std::optional<int>(3));
    QCOMPARE(ChildRecords(desk.folder).daysAttending(tom),
             (WeekDays{true, false, true, false, true, false, false}));
    // Saving after the picker updates the child it already stored rather than adding a second one.
    QCOMPARE(ClientRecords(desk.folder).children(smith).size(), 1);
}

// A stored photo name whose file is not in the data folder shows a message, shows no picture, and
// closes the window by itself.
void FamilyWindowsTest::missingPictureIsReported()
{
    Desk desk;
    const qint64 tom = desk.child(desk.family(QStringLiteral("Smith"), QStringLiteral("Anna")), QStringLiteral("Tom"));
    ChildRecords(desk.folder).savePhoto(tom, QStringLiteral("Gone.bmp"));
    WindowRequest request;
    request.childId = tom;
    auto *visual = qobject_cast<ChildVisual *>(desk.windows().open(window::ChildVisual, request));
    QVERIFY(!visual->showsPicture());
    QCOMPARE(desk.prompter.texts(),
             QStringList{QStringLiteral("This picture is no longer available, please use the Set Picture "
                                        "button to assign a new picture.")});
    QTRY_VERIFY(!desk.find(window::ChildVisual));
}

// QTEST_MAIN supplies main and the QApplication; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(FamilyWindowsTest)
#include "tst_familywindows.moc"
