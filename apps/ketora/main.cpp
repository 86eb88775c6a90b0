#include "WindowRegistry.h"
#include "base/Clock.h"
#include "base/Errors.h"
#include "shell/framework/Session.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/framework/MessageBoxPrompter.h"
#include "store/DataFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QScreen>

#include <optional>

using namespace ketora;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KETORA Zevuve"));
    QApplication::setApplicationVersion(QStringLiteral(KETORA_VERSION));
    // Month/day/year and the center's currency in every widget of this process; the user's
    // own settings are left as they are.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setWindowIcon(KETORA1::programIcon());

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
    parser.process(app);

    MessageBoxPrompter prompter;
    std::optional<Clock> clock;
    try {
        clock = Clock::fromEnvironment();
    } catch (const ConfigError &error) {
        prompter.error(error.message());
        return 2;
    }
    const DataFolder folder = DataFolder::resolve(
        parser.isSet(dataOption) ? std::optional<QString>(parser.value(dataOption)) : std::nullopt);

    Session session(folder, *clock);
    KETORA1 frame(session, prompter);
    prompter.setParent(&frame);
    registerWorkingWindows(frame.windowManager(), session, prompter);
    // Maximized; a desktop without a window manager gets the whole screen instead.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        frame.setGeometry(screen->availableGeometry());
    frame.setWindowState(Qt::WindowMaximized);
    switch (frame.start()) {
    case KETORA1::StartResult::Ready:
        return app.exec();
    case KETORA1::StartResult::Declined:
        return 0;
    case KETORA1::StartResult::Failed:
        break;
    }
    return 1;
}
