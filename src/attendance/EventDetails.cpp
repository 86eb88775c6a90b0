/*
 * Saves edits to one clock event and names who entered an event. saveEventDetails checks the typed
 * time and opens the month file of the event's date. It then finds the event again inside a write
 * transaction, checks the lock against the stored signer, and writes only the fields that changed.
 * Each refusal is thrown as a Refusal, before the commit.
 */
#include "attendance/EventDetails.h"

#include "base/ClockTime.h"
#include "store/Database.h"

namespace ketora {

namespace {

// A field with no chosen value is left out, so its stored value stays unchanged.
void setWhenChosen(FieldValues &values, const QString &field, const std::optional<qint64> &value)
{
    if (value)
        values.append({field, *value});
}

} // namespace

void saveEventDetails(const DataFolder &folder, const EventDetailsChange &change)
{
    if (const auto problem = clockTimeProblem(change.timeText))
        throw Refusal(*problem, Refusal::Icon::Error, QStringLiteral("Time"));
    const QTime time = *readClockTime(change.timeText);

    // The file comes from the event's date as shown, not the newly chosen date.
    const QString fileName = change.person.kind.timeFileName(change.event.date);
    const QString gone = QStringLiteral("This time is no longer on file; nothing was saved.");
    if (!folder.exists(fileName))
        throw Refusal(gone, Refusal::Icon::Error);
    Database monthFile = Database::open(folder, fileName);
    WriteTransaction transaction(monthFile);
    // The event is found again inside the transaction, by what the times window showed.
    std::optional<ClockEvent> stored;
    for (const ClockEvent &event : readClockEventsIn(monthFile, change.person.kind,
                                                     change.person.id, change.event.date,
                                                     change.event.date)) {
        // The event must still have the same row key, direction and shown time. If it was changed
        // or replaced since the window read it, there is no match and the save is refused.
        if (event.rowId == change.event.rowId && event.in == change.event.in
            && clockText(event.time) == clockText(change.event.time)) {
            stored = event;
            break;
        }
    }
    if (!stored)
        throw Refusal(gone, Refusal::Icon::Error);
    // The lock is judged by the stored signer type, not by the window's copy.
    if (isTimeLocked(folder, change.person, stored->signerType, change.mode))
        throw Refusal(lockedTimeMessage(change.mode, false), Refusal::Icon::Error, QStringLiteral("Time"));

    // Moving the event within the month keeps it in this file.
    const QDate date = change.date.isValid() && change.date.month() == stored->date.month()
            && change.date.year() == stored->date.year()
        ? change.date
        : stored->date;
    const bool arrival = change.direction == Direction::In;
    FieldValues values;
    // The core fields are rewritten, and SignerType is reset to 0, only when the date, the time to
    // the minute or the direction differs. A date chosen in another month has already fallen back
    // to the stored date, so moving 03/31 to 04/01 keeps 03/31.
    if (date != stored->date || clockText(time) != clockText(stored->time) || arrival != stored->in) {
        values = {{QStringLiteral("TheDate"), date},
                  {QStringLiteral("Time"), time},
                  {QStringLiteral("Out"), arrival},
                  {QStringLiteral("SignerType"), 0}};
    }
    // People with a family get billing fields; everyone else gets six classroom fields, Class1 to
    // Class6.
    if (change.person.kind.hasFamily()) {
        setWhenChosen(values, QStringLiteral("Class"), change.billing.classroom);
        setWhenChosen(values, QStringLiteral("Program"), change.billing.program);
        setWhenChosen(values, QStringLiteral("BillTypeRate"), change.billing.rateType);
        setWhenChosen(values, QStringLiteral("Rate"), change.billing.rate);
        setWhenChosen(values, QStringLiteral("BillTypeSub"), change.billing.subsidyType);
        setWhenChosen(values, QStringLiteral("Subsidy"), change.billing.subsidy);
    } else {
        for (int i = 0; i < 6; ++i)
            setWhenChosen(values, QStringLiteral("Class%1").arg(i + 1), change.classrooms[i]);
    }
    // When nothing differs, no row is updated, but the transaction is still committed.
    if (!values.isEmpty())
        updateClockEvent(monthFile, *stored, values);
    transaction.commit();
}

QString signerLabel(Person person, int signerType)
{
    // 0 is the signer type that a changed save writes.
    if (signerType == 0)
        return QStringLiteral("Entered by Edit Times");
    // A child is signed in by the family's people, an employee by themself.
    if (!person.hasFamily())
        return signerType == 1 ? QStringLiteral("Entered by Employee") : QString();
    switch (signerType) {
    case 1: return QStringLiteral("Entered by Parent");
    case 2: return QStringLiteral("Entered by Spouse");
    case 3: return QStringLiteral("Entered by Sponsor #1");
    case 4: return QStringLiteral("Entered by Sponsor #2");
    case 5: return QStringLiteral("Entered by Sponsor #3");
    case 6: return QStringLiteral("Entered by Sponsor #4");
    case 7: return QStringLiteral("Entered by Sponsor #6");
    // An unlisted signer type gives an empty label.
    default: return QString();
    }
}

} // namespace ketora
