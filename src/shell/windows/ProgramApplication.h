#pragma once

#include <QApplication>

namespace ketora {

class Prompter;

// Shows the exception being handled (call it in a catch block) through the prompter: a
// refusal with its own icon and text, a store failure or any other error with its own text.
void showUnexpected(Prompter &prompter);

// The main program's application object and its last resort. Qt delivers every event, and so
// every slot that a click, a key or a timer runs, through notify(): an exception that no
// window caught ends there, is shown, and the program goes on. What the store was writing
// when it was thrown has rolled back with its transaction guard, so the data stays whole.
class ProgramApplication : public QApplication {
public:
    ProgramApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    // The prompter that shows what the last resort catches; until one is set it is logged.
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    Prompter *m_prompter = nullptr;
};

} // namespace ketora
