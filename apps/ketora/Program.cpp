/*
 * Reads the command line and the clock, opens the data folder, builds the session and the frame,
 * registers the working windows, and starts the frame, turning its start result into an exit code.
 * A message-box prompter is parented to the frame only while the frame exists. runProgram wraps
 * all of this so that anything thrown is shown through the prompter and ends the run with 1.
 */
#include "Program.h"

#include "WindowRegistry.h"
#include "base/Clock.h"
#include "base/Errors.h"
#include "shell/framework/MessageBoxPrompter.h"
#include "shell/framework/Session.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/ProgramApplication.h"
#include "store/DataFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include <optional>

namespace ketora {

namespace {

int start(const QStringList &arguments, Prompter &prompter)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "KETORA Zevuve, the office program of a childcare center.\n"
        "The data folder is DIR, else KETORA_DATA, else the working folder; "
        "KETORA_TODAY=mm/dd/yyyy fixes today's date."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("The data folder."), QStringLiteral("DIR"));
    parser.addOption(dataOption);
    // Qt's process() handles --help, --version and unknown options on its own, printing and ending
    // the process before anything below runs.
    parser.process(arguments);

    std::optional<Clock> clock;
    // A bad clock setting is reported and ends the run with 2 before any data folder is touched;
    // the optional holds the clock only once it has been read.
    try {
        clock = Clock::fromEnvironment();
    } catch (const ConfigError &error) {
        prompter.error(error.message());
        return 2;
    }
    // Without --data this passes nullopt, so resolve() makes the choice described in the help text
    // above.
    const DataFolder folder = DataFolder::resolve(
        parser.isSet(dataOption) ? std::optional<QString>(parser.value(dataOption)) : std::nullopt);

    Session session(folder, *clock);
    KETORA1 frame(session, prompter);
    // The boxes get the frame as their parent only while the frame is alive.
    if (auto *boxes = dynamic_cast<MessageBoxPrompter *>(&prompter))
        boxes->setParent(&frame);
    registerWorkingWindows(frame.windowManager(), session, prompter);
    // Maximized; a desktop without a window manager gets the whole screen instead.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        frame.setGeometry(screen->availableGeometry());
    frame.setWindowState(Qt::WindowMaximized);
    // Stays 1 for Failed; Declined is a normal end with 0, and only Ready enters the event loop,
    // whose return value becomes the exit code.
    int exitCode = 1;
    switch (frame.start()) {
    case KETORA1::StartResult::Ready:
        exitCode = QApplication::exec();
        break;
    case KETORA1::StartResult::Declined:
        exitCode = 0;
        break;
    case KETORA1::StartResult::Failed:
        break;
    }
    // Undone before the frame leaves scope, because the prompter outlives it (main makes the
    // prompter first).
    if (auto *boxes = dynamic_cast<MessageBoxPrompter *>(&prompter))
        boxes->setParent(nullptr);
    return exitCode;
}

} // namespace

int runProgram(const QStringList &arguments, Prompter &prompter)
{
    try {
        // Catches every kind of throw, including ones that are not std::exception, so none of them
        // ends in an abort.
        return start(arguments, prompter);
    } catch (...) {
        showUnexpected(prompter);
        return 1;
    }
}

} // namespace ketora
