#pragma once

#include "base/Refusal.h"

#include <QString>

#include <optional>

namespace ketora {

// Every message box of the program goes through a prompter, so tests can script the answers
// and no test ever waits on a modal dialog.
class Prompter {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;

    virtual Answer show(Icon icon, const QString &title, const QString &text,
                        Buttons buttons = Buttons::Ok) = 0;

    void information(const QString &text, const QString &title = defaultTitle())
    {
        show(Icon::Information, title, text);
    }
    void warning(const QString &text, const QString &title = defaultTitle())
    {
        show(Icon::Warning, title, text);
    }
    void error(const QString &text, const QString &title = defaultTitle())
    {
        show(Icon::Error, title, text);
    }
    // An engine's refusal, with its own icon.
    void refusal(const Refusal &refused, const QString &title = defaultTitle())
    {
        show(iconOf(refused.icon()), title, refused.text());
    }
    bool askYesNo(const QString &text, const QString &title = defaultTitle(),
                  Icon icon = Icon::Question)
    {
        return show(icon, title, text, Buttons::YesNo) == Answer::Yes;
    }

    // Asks for a password, typed hidden; nullopt when the user cancels. The answer is never
    // kept beyond the caller's use.
    virtual std::optional<QString> askPassword(const QString &text, const QString &title = defaultTitle()) = 0;

    static QString defaultTitle() { return QStringLiteral("KETORA Zevuve"); }

private:
    static Icon iconOf(Refusal::Icon icon)
    {
        switch (icon) {
        case Refusal::Icon::Information:
            return Icon::Information;
        case Refusal::Icon::Warning:
            return Icon::Warning;
        case Refusal::Icon::Error:
            break;
        }
        return Icon::Error;
    }
};

} // namespace ketora
