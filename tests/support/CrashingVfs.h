#pragma once

#include <QString>
#include <QStringList>

namespace ketora::testing {

// Ends the process at one chosen moment of SQLite's file work, to show what a crash or a
// killed program leaves on disk. Installed as SQLite's default file layer in front of the
// real one, it counts the moments that decide what survives a crash: every flush of a file to
// disk (xSync) and every deletion of a file (a journal, a super-journal). Install it before the
// first connection is opened; it stays for the life of the process.
class CrashingVfs {
public:
    enum class When { Before, After };

    // Counts the moments and records them, ending nothing.
    static void installCounting();
    // Ends the process with `_exit(exitCode)` at the moment numbered `moment` (from 1), before
    // or after the flush or deletion is done.
    static void installCrashingAt(int moment, When when, int exitCode);

    // The moments seen so far, one text each: "sync NAME" or "delete NAME" (the file's name
    // without its folder).
    static QStringList moments();
};

} // namespace ketora::testing
