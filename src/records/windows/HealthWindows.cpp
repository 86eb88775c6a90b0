/*
 * Shared helpers for the health windows: the registration of each health window with the window
 * manager, and small pieces several of those windows use when they open and close. A window finds
 * its owner through ownerOf and stops early through closeWithoutOwner when that owner's id is 0.
 * It builds its title through caption and, once closed, hands the waiting list back through
 * returnToWaitingList. The focus shading is an event filter that each box owns.
 */
#include "records/windows/HealthWindows.h"

#include "base/TextRules.h"
#include "records/ListsEngine.h"
#include "records/windows/ContactWindow.h"
#include "records/windows/HealthHistory.h"
#include "records/windows/ImmunizationNotices.h"
#include "records/windows/ImmunizationSetup.h"
#include "records/windows/Immunizations.h"
#include "records/windows/RecordBoxes.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowRequestText.h"
#include "shell/framework/WindowManager.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace ketora {

void registerHealthWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    // Emergency and Medical both register ContactWindow; only the window name passed differs.
    registerWindow<ContactWindow>(windows, session, prompter, window::Emergency);
    registerWindow<ContactWindow>(windows, session, prompter, window::Medical);
    registerWindow<HealthHistory>(windows, session, prompter, window::HealthHistory);
    registerWindow<Immunizations>(windows, session, prompter, window::Immunizations);
    registerWindow<ImmuSelect>(windows, session, prompter, window::ImmuSelect);
    registerWindow<HealthNamesSetup>(windows, session, prompter, window::HealthSetup);
    registerWindow<ImmunizationSetup>(windows, session, prompter, window::ImmunizationSetup);
    registerWindow<ChangeBooster>(windows, session, prompter, window::ChangeBooster);
    registerWindow<ImmunizationNotices>(windows, session, prompter, window::ImmunizationNotices);
}

namespace healthwindows {

namespace {

// Paints a box light grey while it has the focus.
class FocusShade : public QObject {
public:
    using QObject::QObject;

protected:
    // This filter is only ever built by greyWhileFocused, on a QLineEdit, so the cast holds.
    // Returning false lets every event, focus ones included, go on to the box as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto *box = static_cast<QLineEdit *>(watched);
            // An empty style sheet on focus-out drops the grey, and the box takes its inherited
            // look again.
            box->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("background: rgb(192, 192, 192)")
                                                                : QString());
        }
        return false;
    }
};

} // namespace

PersonId ownerOf(const WindowRequest &request)
{
    const Person person = request.servedPerson();
    // A request without an id for that kind gives id 0, which closeWithoutOwner reads as no owner
    // selected.
    return {person, request.personId(person).value_or(0)};
}

QString caption(const QString &base, const std::optional<OwnerNames> &names, bool withBirthday)
{
    // With no names loaded, the title is the bare base text.
    if (!names)
        return base;
    // With base "Immunizations for", name "Ann Lee" and birthday "05/04/21", the birthday form is
    // "Immunizations for Ann Lee whose birthday is 05/04/21".
    QString text = base + QLatin1Char(' ') + names->name;
    if (withBirthday)
        text += QStringLiteral(" whose birthday is ") + names->birthday;
    return text;
}

bool closeWithoutOwner(QWidget *window, Prompter &prompter, const PersonId &owner)
{
    if (owner.id != 0)
        return false;
    prompter.information(QStringLiteral("You must first select %1 before using this option.").arg(owner.kind.aNoun()));
    // Disabling stops input at once. The zero-delay timer waits for the event loop, so the
    // constructor that called this can finish before the window closes. With the window as the
    // timer's context, the close is dropped if the window is destroyed first.
    window->setEnabled(false);
    QTimer::singleShot(0, window, &QWidget::close);
    return true;
}

void greyWhileFocused(QLineEdit *box)
{
    // The filter is parented to the box, so it lives and dies with it.
    box->installEventFilter(new FocusShade(box));
}

void returnToWaitingList(Session &session, const WindowRequest &request)
{
    // Only a child's window opened in WaitingList mode (Normal when the request names none) sets
    // the session's request. An employee's window leaves it unchanged.
    if (request.servedPerson().isChild() && request.useOr(ListMode::Normal) == ListMode::WaitingList)
        session.windowRequest = requesttext::waitingList;
}

} // namespace healthwindows
} // namespace ketora
