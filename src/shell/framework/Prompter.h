#pragma once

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
    bool askYesNo(const QString &text, const QString &title = defaultTitle(),
                  Icon icon = Icon::Question)
    {
        return show(icon, title, text, Buttons::YesNo) == Answer::Yes;
    }

    // Asks for a password, typed hidden; nullopt when the user cancels. The answer is never
    // kept beyond the caller's use.
    virtual std::optional<QString> askPassword(const QString &text, const QString &title = defaultTitle()) = 0;

    static QString defaultTitle() { return QStringLiteral("KETORA Zevuve"); }
};

} // namespace ketora
