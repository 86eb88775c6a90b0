/*
 * Maps Prompter's icons and button sets onto QMessageBox, runs the box modally under an arrow
 * cursor, and turns the button pressed back into a Prompter answer; askPassword wraps QInputDialog
 * with a masked line.
 */
#include "shell/framework/MessageBoxPrompter.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace ketora {

static QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enum's named cases.
    return QMessageBox::NoIcon;
}

static QMessageBox::StandardButtons boxButtons(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Prompter::Answer MessageBoxPrompter::show(Icon icon, const QString &title, const QString &text,
                                          Buttons buttons)
{
    // The stored texts keep their old line ends ("\n\r"); a label shows "\n" alone.
    QString shown = text;
    // Removing every '\r' turns "\n\r" into a single "\n".
    shown.remove(QLatin1Char('\r'));
    QMessageBox box(boxIcon(icon), title, shown, boxButtons(buttons), m_parent);
    // Plain text, so a message holding '<' or '&' shows as typed and is not read as rich text.
    box.setTextFormat(Qt::PlainText);
    // Forces an arrow over any busy cursor while the box waits; the restore after exec() undoes
    // exactly this one override.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    QGuiApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    // Closing a question box with its close button or Escape is the cautious answer.
    if (buttons == Buttons::YesNo)
        return Answer::No;
    // With OK and Cancel, only Ok itself is Ok; for Yes/No/Cancel the Yes, No and Cancel buttons
    // have already returned, so anything else here is Cancel.
    if (buttons == Buttons::YesNoCancel || buttons == Buttons::OkCancel)
        return result == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    return Answer::Ok;
}

std::optional<QString> MessageBoxPrompter::askPassword(const QString &text, const QString &title)
{
    bool ok = false;
    const QString password = QInputDialog::getText(m_parent, title, text, QLineEdit::Password, QString(), &ok);
    // Cancelling gives nullopt; an accepted empty entry gives an empty string.
    if (!ok)
        return std::nullopt;
    return password;
}

} // namespace ketora
