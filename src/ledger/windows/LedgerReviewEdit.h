#pragma once

#include "base/Dates.h"
#include "ledger/LedgerEntry.h"
#include "shell/framework/WorkingWindow.h"

#include <QList>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace ketora {

class DateBox;

// "Review /Edit Ledgers" (window `LedgerReviewEdit`): one family's rows of this year's family
// or subsidy ledger, or the center's expense ledger, for a chosen date range, with the balance
// of the whole year, and the commands to add, correct and remove rows and to print the
// statement. The rules are the ledger engine's; the window shows what it refuses.
//
// Opened with a request for an earlier year (the archives window does so) it shows that
// year's files read only: nothing can be added, changed or removed.
class LedgerReviewEdit : public WorkingWindow {
    Q_OBJECT

public:
    LedgerReviewEdit(Session &session, Prompter &prompter, WindowManager &windows,
                     const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 609; }

    bool isArchive() const { return m_archive; }
    int year() const { return m_year; }
    LedgerBook book() const;
    std::optional<qint64> selectedFamily() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadPeriods();
    void loadFamilies();
    void selectFamily(qint64 clientId);
    void findTypedFamily();
    void followBook();
    void choosePeriod();
    void makeYearLedgers();
    void showLedger();
    void showBalance(Money balance);
    void addTransaction();
    void editTransaction(QListWidgetItem *item);
    void deleteTransaction();
    void printLedger();
    void openSecurityDeposit();
    std::optional<LedgerEntry> openLedger();
    dates::Period dateRange() const;

    QLineEdit *m_search = nullptr;
    QListWidget *m_families = nullptr;
    QCheckBox *m_deactivated = nullptr;
    QRadioButton *m_parent = nullptr;
    QRadioButton *m_subsidy = nullptr;
    QRadioButton *m_expenses = nullptr;
    QListWidget *m_rows = nullptr;
    QListWidget *m_periods = nullptr;
    DateBox *m_begin = nullptr;
    DateBox *m_end = nullptr;
    QLabel *m_balance = nullptr;
    QPushButton *m_deposit = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;

    QList<dates::Period> m_periodChoices;
    int m_year = 0;
    bool m_archive = false;
};

} // namespace ketora
