#pragma once

#include <QString>

#include <stdexcept>

namespace ketora {

// What an engine throws when it will not do what it was asked: the message the user reads,
// how grave it is, and the field whose value was refused, so a window can put the focus in
// the box that holds it. Windows show a refusal through WorkingWindow::guarded(); the
// command line prints its text on stderr and exits 1. Nothing is changed by a refused call.
class Refusal : public std::runtime_error {
public:
    enum class Icon { Information, Warning, Error };

    explicit Refusal(const QString &text, Icon icon = Icon::Warning, const QString &field = QString())
        : std::runtime_error(text.toStdString()), m_text(text), m_icon(icon), m_field(field)
    {
    }

    const QString &text() const { return m_text; }
    Icon icon() const { return m_icon; }
    // The refused field as the engine names it (a table's field or an option's name); empty
    // when the refusal concerns no one field.
    const QString &field() const { return m_field; }

private:
    QString m_text;
    Icon m_icon;
    QString m_field;
};

} // namespace ketora
