#pragma once

#include <QString>

namespace ketora::requesttext {

// The process-wide request text (`Session::windowRequest`) where the behaviour of windows that
// are already open rests on it. Windows being opened get a WindowRequest instead; these are
// the only texts written and read.

// The program is ending: every window may close.
inline const QString programEnding = QStringLiteral("Exit");
// The waiting list drives the family windows: the Lists window lists waiting children.
inline const QString waitingList = QStringLiteral("Priority");
// The activation window works on the records the Lists window shows.
inline const QString activate = QStringLiteral("Activate");
inline const QString deactivate = QStringLiteral("De-Activate");

// The Lists window refuses to close unless the program ends or the activation or waiting-list
// window has taken over.
inline bool listsWindowMayClose(const QString &request)
{
    return request == programEnding || request == waitingList || request == activate
        || request == deactivate;
}

} // namespace ketora::requesttext
