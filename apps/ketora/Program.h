#pragma once

#include <QStringList>

namespace ketora {

class Prompter;

// The main program once its application object is made: reads the command line, opens the
// data folder, starts the frame and runs it. Anything thrown on the way is shown through the
// prompter and ends the run with 1 instead of an abort. Returns the exit code.
int runProgram(const QStringList &arguments, Prompter &prompter);

} // namespace ketora
