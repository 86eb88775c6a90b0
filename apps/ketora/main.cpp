#include "Program.h"
#include "shell/framework/MessageBoxPrompter.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/ProgramApplication.h"

#include <QLocale>

using namespace ketora;

int main(int argc, char **argv)
{
    // Made first, so it outlives the application and every event it delivers.
    MessageBoxPrompter prompter;
    ProgramApplication app(argc, argv);
    app.setPrompter(&prompter);
    QApplication::setApplicationName(QStringLiteral("KETORA Zevuve"));
    QApplication::setApplicationVersion(QStringLiteral(KETORA_VERSION));
    // Month/day/year and the center's currency in every widget of this process; the user's
    // own settings are left as they are.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setWindowIcon(KETORA1::programIcon());
    return runProgram(QApplication::arguments(), prompter);
}
