#pragma once

#include "base/Money.h"
#include "shell/framework/WorkingWindow.h"
#include "store/StoreError.h"

#include <optional>

class QHBoxLayout;
class QLineEdit;

namespace ketora {

// The base of every window that edits and saves. Its "&Ok" runs save(): the window checks its
// boxes, stores, and closes when both went well; a refused box or a store failure shows its
// message and keeps the window open with what the user typed. "&Cancel" closes storing
// nothing. Number and amount boxes never store what they cannot read: text that is not a
// number is refused with "Invalid number, please correct" and the focus goes to that box.
class EditingWindow : public WorkingWindow {
    Q_OBJECT

public:
    EditingWindow(const QString &name, Session &session, Prompter &prompter,
                  WindowManager &windows, const WindowRequest &request = {},
                  QWidget *parent = nullptr);

    static QString invalidNumberMessage();

    // What "&Ok" does: save() and, when it stored, close and saved(). Returns whether the
    // window saved and closed; a window that opened this one may press it (the client window
    // saves the child being added when its own Ok is pressed).
    bool saveAndClose();

protected:
    struct DialogButtons {
        QPushButton *ok;
        QPushButton *cancel;
        QPushButton *help;
    };
    enum class Help { Shown, None };
    // "&Ok" (the default button), "&Cancel" and "&Help" under the control names the window
    // gives them; a window without help has no help button (`help` is then nullptr).
    DialogButtons dialogButtons(const QString &okName = QStringLiteral("Command3D1"),
                                const QString &cancelName = QStringLiteral("Command3D2"),
                                Help help = Help::Shown,
                                const QString &helpName = QStringLiteral("SSCommand1"));
    // The same buttons in a row, pushed to the right.
    QHBoxLayout *dialogButtonRow(const QString &okName = QStringLiteral("Command3D1"),
                                 const QString &cancelName = QStringLiteral("Command3D2"),
                                 Help help = Help::Shown,
                                 const QString &helpName = QStringLiteral("SSCommand1"));
    bool isDialogButton(const QWidget *widget) const;
    QPushButton *okButton() const { return m_buttons.ok; }

    // Checks what the window shows and stores it; false keeps the window open. A StoreError
    // thrown here is shown with its own text and keeps the window open too.
    virtual bool save() = 0;
    // Runs after a good save once the window has closed: tells other windows what changed.
    virtual void saved() {}

    // A box that takes what the pattern lets the user type (digits and a point, say).
    QLineEdit *numberBox(const QString &objectName, const QString &pattern, int width = 90);
    // Read a box into `value`: nothing for an empty box, else its number. False, with the
    // message shown and the focus in the box, when it holds anything else.
    bool takeNumber(QLineEdit *box, std::optional<double> &value);
    bool takeWholeNumber(QLineEdit *box, std::optional<qint64> &value);
    bool takeAmount(QLineEdit *box, std::optional<Money> &value);
    // Shows the message as an error and puts the focus on the box, its text selected.
    void refuse(QWidget *box, const QString &message);

    static QString numberText(const std::optional<double> &value);
    // Whole cents show both decimals ("2.50"), finer amounts all theirs ("0.1250").
    static QString amountText(const std::optional<Money> &value);

private:
    template <typename T, typename Parse>
    bool take(QLineEdit *box, std::optional<T> &value, Parse parse);

    DialogButtons m_buttons{};
};

} // namespace ketora
