#pragma once

#include "people/Person.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <any>
#include <optional>

namespace ketora {

// What an opener asks of the window it opens, handed to the window's constructor: whether it
// adds a record, shows or edits one, which family, child or employee it is about, its
// caption, and, for a window with several uses, which one. A window reads what concerns it
// and ignores the rest; an empty request opens a window as its menu entry does.
struct WindowRequest {
    enum class Mode { Show, Add, Edit };

    Mode mode = Mode::Show;
    std::optional<qint64> clientId;
    std::optional<qint64> childId;
    std::optional<qint64> employeeId;
    // The record the window shows or edits when it is none of those: a ledger row's
    // TransCount, an account number, a receipt number.
    std::optional<qint64> recordId;
    // The records the window works on when the opener chose several (the rosters to clock,
    // the members of a group to post to).
    QList<qint64> recordIds;
    // The year of the files the window reads, when not the current one (an archived ledger,
    // the year of a yearly report).
    std::optional<int> year;
    // Whom a window that serves a child or an employee serves, where the opener chose (the
    // Lists window's employee tab chooses employees). Unset, such a window serves children,
    // or whom the Lists window lists (Session::listedPerson) where it follows that window.
    std::optional<Person> person;
    // The caption the opener gives the window; empty keeps the window's own.
    QString title;
    // Which of its uses a window with several serves, as that window's own type for them
    // (`ActivationMode` for the activation window, `LedgerBook` for transaction entry,
    // `RosterChoice` for the roster chooser, ...); empty opens the window in its first use.
    // The window reads it with useOr().
    std::any use;
    // The clock event a time-detail window shows: its date, time and direction.
    QDate date;
    QTime time;
    bool arrival = false;

    static WindowRequest toAdd() { return withMode(Mode::Add); }
    static WindowRequest toEdit() { return withMode(Mode::Edit); }
    bool adds() const { return mode == Mode::Add; }
    // The person a window that serves a child or an employee serves: the opener's choice, else
    // a child.
    Person servedPerson() const { return person.value_or(Person::child()); }
    // The number of the person the window serves: `employeeId` for an employee, else
    // `childId`.
    std::optional<qint64> personId(Person served) const { return served.isEmployee() ? employeeId : childId; }
    // Asks the window to serve this child or employee.
    void setPerson(const PersonId &served)
    {
        person = served.kind;
        (served.kind.isEmployee() ? employeeId : childId) = served.id;
    }

    // The use asked for, or `first` when none was. A use of another type than the window's
    // is a programming error: an assertion in a debug build, `first` in a release build.
    template <typename Use> Use useOr(Use first) const
    {
        if (!use.has_value())
            return first;
        const Use *chosen = std::any_cast<Use>(&use);
        Q_ASSERT_X(chosen, "WindowRequest::useOr", "the request's use is not of the window's type");
        return chosen ? *chosen : first;
    }

private:
    static WindowRequest withMode(Mode chosen)
    {
        WindowRequest request;
        request.mode = chosen;
        return request;
    }
};

} // namespace ketora
