/*
 * Catches whatever escapes event handling and shows it to the user through a Prompter, or logs it
 * when no prompter has been set, so the program keeps running after an uncaught error.
 */
#include "shell/windows/ProgramApplication.h"

#include "base/Errors.h"
#include "base/Refusal.h"
#include "shell/framework/Prompter.h"
#include "store/StoreError.h"

#include <QDebug>

#include <exception>

namespace ketora {

void showUnexpected(Prompter &prompter)
{
    // Rethrows the exception currently being handled so its type can be matched here; called with
    // none in flight, `throw;` ends the program through std::terminate.
    try {
        throw;
    } catch (const Refusal &refusal) {
        prompter.refusal(refusal);
    } catch (const StoreError &error) {
        prompter.error(error.text());
    } catch (const ConfigError &error) {
        prompter.error(error.message());
    } catch (const std::exception &error) {
        prompter.error(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        prompter.error(QStringLiteral("An unexpected error occurred."));
    }
}

bool ProgramApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (m_prompter) {
            showUnexpected(*m_prompter);
        } else {
            try {
                throw;
            } catch (const std::exception &error) {
                qCritical("%s", error.what());
            } catch (...) {
                qCritical("An unexpected error occurred.");
            }
        }
    }
    // Reached only after an exception was caught, so the event counts as not handled.
    return false;
}

} // namespace ketora
