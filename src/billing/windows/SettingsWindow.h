#pragma once

#include "base/Money.h"
#include "store/StoreError.h"
#include "shell/windows/WorkingWindow.h"

#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace ketora {

// The base of the Billing Rules windows: each edits one settings row, shows it on opening,
// stores it with its save button and closes, or closes storing nothing with "&Cancel".
// A box that holds no number keeps the window open with "Invalid number, please correct"
// and the focus in that box.
class SettingsWindow : public WorkingWindow {
    Q_OBJECT

public:
    SettingsWindow(const QString &name, const QString &caption, int helpTopic, Session &session,
                   Prompter &prompter, WindowManager &windows, QWidget *parent = nullptr);

    int helpTopic() const override { return m_helpTopic; }

    static QString invalidNumberMessage();

protected:
    // The "&Ok", "&Cancel" and help buttons, under the object names the window gives them.
    QHBoxLayout *buttonRow(const QString &okName, const QString &cancelName);
    // A box that takes what the pattern allows (digits and a point, say).
    QLineEdit *numberBox(const QString &objectName, const QString &pattern, int width = 90);

    // Reads the box into `value`: nothing for an empty box, else its number. False, with the
    // message shown and the focus in the box, when it holds something else.
    bool takeNumber(QLineEdit *box, std::optional<double> &value);
    bool takeAmount(QLineEdit *box, std::optional<Money> &value);
    void refuseNumber(QLineEdit *box);

    static QString numberText(const std::optional<double> &value);
    // Whole cents show both decimals ("2.50"), finer amounts all theirs ("0.1250").
    static QString amountText(const std::optional<Money> &value);

    bool isButton(const QWidget *widget) const;

    // Checks the boxes and stores the row; false keeps the window open.
    virtual bool saveRecord() = 0;
    // Runs a read or a write of the store, showing a failure with its own text.
    template <typename Work> bool guarded(Work work);

private:
    void saveAndClose();
    void reportStoreError(const QString &text);

    int m_helpTopic;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_helpButton = nullptr;
};

template <typename Work> bool SettingsWindow::guarded(Work work)
{
    try {
        work();
        return true;
    } catch (const StoreError &error) {
        reportStoreError(error.text());
        return false;
    }
}

} // namespace ketora
