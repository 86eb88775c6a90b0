#pragma once

#include "ledger/LedgerEntry.h"
#include "shell/framework/EditingWindow.h"

#include <QList>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace ketora {

// "Ledger Transactions" (window `Addtrans`): enters a payment, credit or debit on the ledger
// the ledger window shows (a payment may be split over three account lines), or changes the
// kind, account and description of a row already entered. It is opened by the ledger window
// with the ledger (the request's use, a `LedgerBook`), the family, and, to change a row, the
// row's TransCount as the request's record. The ledger engine stores
// and refuses; this window collects what was typed and shows what it says. Payments on the
// family ledger get receipts, with a note and printing offered after the window closes.
class Addtrans : public EditingWindow {
    Q_OBJECT

public:
    Addtrans(Session &session, Prompter &prompter, WindowManager &windows,
             const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return m_splitShown ? 613 : 610; }

    static QString noFamilyMessage();
    static QString cashOnlyNotice();

protected:
    bool save() override;
    void saved() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct LineBoxes {
        WholeNumberBox *account = nullptr;
        QLineEdit *desc = nullptr;
        AmountBox *amount = nullptr;
    };

    LineBoxes lineBoxes(const QString &accountName, const QString &descName, const QString &amountName);
    void prepareNew();
    void prepareEdit();
    void loadAccounts();
    void showCashOnlyNotice();
    void followAmountAndKind();
    void toggleSplit();
    void toggleChart();
    void takeAccount(QListWidgetItem *item);
    QString chosenKind() const;
    bool readLine(const LineBoxes &boxes, qint64 &account, std::optional<Money> &amount);
    bool saveChange(LedgerEntry &ledger);
    bool saveNew(LedgerEntry &ledger);

    LedgerBook m_book = LedgerBook::Family;
    std::optional<qint64> m_clientId;
    std::optional<LedgerRow> m_edited;

    LineBoxes m_main;
    std::array<LineBoxes, LedgerEntry::maxSplitLines> m_splits;
    QRadioButton *m_payment = nullptr;
    QRadioButton *m_credit = nullptr;
    QRadioButton *m_debit = nullptr;
    QGroupBox *m_splitFrame = nullptr;
    QWidget *m_chart = nullptr;
    QListWidget *m_accounts = nullptr;
    QLabel *m_cashOnly = nullptr;
    QPushButton *m_split = nullptr;
    QPushButton *m_chartButton = nullptr;
    QPushButton *m_charge = nullptr;
    QPushButton *m_void = nullptr;

    bool m_splitShown = false;
    int m_activeLine = 0; // 0 the main line, 1 to 3 a split line
    QList<AddedRow> m_added;
};

} // namespace ketora
