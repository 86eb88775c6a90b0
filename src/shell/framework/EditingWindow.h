#pragma once

#include "base/Money.h"
#include "shell/framework/InputBoxes.h"
#include "shell/framework/WorkingWindow.h"
#include "store/StoreError.h"

#include <optional>

class QHBoxLayout;

namespace ketora {

// The base of every window that edits and saves. Its "&Ok" runs save(): the window checks its
// boxes, stores, and closes when both went well; a refused box or a store failure shows its
// message and keeps the window open with what the user typed. "&Cancel" closes storing
// nothing. A window that saves and stays open (a "&Save" button, or a save on the way to
// another window) runs saveAndStay(). Boxes of the input kit never store what they cannot
// read: accepts() shows the box's message and puts the focus in it.
class EditingWindow : public WorkingWindow {
    Q_OBJECT

public:
    EditingWindow(const QString &name, Session &session, Prompter &prompter,
                  WindowManager &windows, const WindowRequest &request = {},
                  QWidget *parent = nullptr);

    // What "&Ok" does: save() and, when it stored, close and saved(). Returns whether the
    // window saved and closed; a window that opened this one may press it (the client window
    // saves the child being added when its own Ok is pressed).
    bool saveAndClose();
    // save() with the window left open, its refusal or store failure shown the same way.
    // Returns whether it stored.
    bool saveAndStay();

protected:
    struct DialogButtons {
        QPushButton *ok;
        QPushButton *cancel;
        QPushButton *help;
    };
    enum class Help { Shown, None };
    // What the first button does after a good save: close the window ("&Ok", the default
    // button, beside "&Cancel"), or leave it open for more ("&Save" beside "&Exit").
    enum class AfterSave { Close, Stay };
    // "&Ok" (the default button), "&Cancel" and "&Help" under the control names the window
    // gives them, or "&Save", "&Exit" and "&Help" in the save-and-stay mode; a window without
    // help has no help button (`help` is then nullptr).
    DialogButtons dialogButtons(const QString &okName = QStringLiteral("Command3D1"),
                                const QString &cancelName = QStringLiteral("Command3D2"),
                                Help help = Help::Shown,
                                const QString &helpName = QStringLiteral("SSCommand1"),
                                AfterSave afterSave = AfterSave::Close);
    // The same buttons in a row, pushed to the right.
    QHBoxLayout *dialogButtonRow(const QString &okName = QStringLiteral("Command3D1"),
                                 const QString &cancelName = QStringLiteral("Command3D2"),
                                 Help help = Help::Shown,
                                 const QString &helpName = QStringLiteral("SSCommand1"));
    bool isDialogButton(const QWidget *widget) const;
    QPushButton *okButton() const { return m_buttons.ok; }
    // Escape presses the "&Cancel" (or "&Exit") of the window's button row.
    QAbstractButton *escapeButton() const override;

    // Checks what the window shows and stores it; false keeps the window open. A StoreError
    // thrown here is shown with its own text and keeps the window open too.
    virtual bool save() = 0;
    // Runs after a good save once the window has closed: tells other windows what changed.
    virtual void saved() {}

    // Whether the box holds what it can read (or nothing, where nothing is allowed); false,
    // with the box's message shown and the focus in it, when it does not.
    bool accepts(InputBox *box);
    // Read a box into `value`: nothing for an empty box, else its value; false as accepts().
    bool takeNumber(NumberBox *box, std::optional<double> &value);
    bool takeWholeNumber(WholeNumberBox *box, std::optional<qint64> &value);
    bool takeAmount(AmountBox *box, std::optional<Money> &value);
    // Shows the message as an error and puts the focus on the box, its text selected.
    void refuse(QWidget *box, const QString &message);

private:
    DialogButtons m_buttons{};
};

} // namespace ketora
