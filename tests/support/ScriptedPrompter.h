#pragma once

#include "shell/framework/Prompter.h"

#include <QList>
#include <QQueue>

namespace ketora {

// A prompter for tests: records every message and gives the queued answers in order (Ok,
// or Yes for a Yes/No question, when the queue is empty).
class ScriptedPrompter : public Prompter {
public:
    struct Message {
        Icon icon;
        QString title;
        QString text;
        Buttons buttons;
    };

    Answer show(Icon icon, const QString &title, const QString &text, Buttons buttons) override
    {
        messages.append(Message{icon, title, text, buttons});
        if (!answers.isEmpty())
            return answers.dequeue();
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                             : Answer::Ok;
    }

    std::optional<QString> askPassword(const QString &text, const QString &title) override
    {
        messages.append(Message{Icon::Question, title, text, Buttons::OkCancel});
        if (passwords.isEmpty())
            return std::nullopt;
        return passwords.dequeue();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Message &message : messages)
            result.append(message.text);
        return result;
    }

    QList<Message> messages;
    QQueue<Answer> answers;
    // Typed at the password questions, in order; none left is Cancel.
    QQueue<QString> passwords;
};

} // namespace ketora
