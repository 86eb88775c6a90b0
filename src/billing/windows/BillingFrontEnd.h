#pragma once

#include "base/Dates.h"
#include "billing/BillingRun.h"
#include "shell/framework/WorkingWindow.h"

#include <QList>
#include <QSet>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace ketora {

// "Bill Individuals" (window `BillingFrontEnd`): picks a period, families and children, and
// runs the billing engine on them, as `ketora-cli bill` does; it holds no billing rule of its
// own. With "Post" the run stores its charges, with "Print" it also asks for the billing
// sheet; without either it is a preview. The window opens with the session's current family
// selected.
class BillingFrontEnd : public WorkingWindow {
    Q_OBJECT

public:
    BillingFrontEnd(Session &session, Prompter &prompter, WindowManager &windows,
                    const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 600; }

    bool allFamiliesSelected() const { return m_allFamiliesSelected; }
    // What "&Start" would bill now.
    BillingRequest currentRequest();

    static QString familyDeselectedMessage();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadFamilies();
    void loadPeriods();
    void choosePeriod();
    void followFamilySelection();
    void addChildrenOf(const QList<qint64> &clientIds);
    bool hasListedChildren(qint64 clientId) const;
    void selectMatchingFamilies();
    void selectAllFamilies();
    void selectNoFamilies();
    void followChildSelection();
    void startBilling();
    BillingResult runWithProgress(const BillingRequest &request);
    void showProgress(const BillingProgress &progress);
    void showResult(const BillingRequest &request, const BillingResult &result);
    void addResultRow(const ChildBill &child);
    void addResultNote(const QString &text);
    QString postedBeforeFailure() const;
    void printBillingSheet(const BillingResult &result);
    void setRunning(bool running);

    QListWidget *m_families = nullptr;
    QListWidget *m_children = nullptr;
    QListWidget *m_periods = nullptr;
    QTreeWidget *m_results = nullptr;
    QLabel *m_firstDay = nullptr;
    QLabel *m_lastDay = nullptr;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_post = nullptr;
    QCheckBox *m_print = nullptr;
    QCheckBox *m_tuitions = nullptr;
    QPushButton *m_start = nullptr;
    QProgressBar *m_progress = nullptr;
    QList<QWidget *> m_controls;   // disabled while a run goes on

    QList<dates::Period> m_periodChoices;
    QSet<qint64> m_selectedFamilies;
    int m_selectedChildCount = 0;
    int m_familiesPosted = 0; // in the run going on or last run
    bool m_allFamiliesSelected = false;
    bool m_running = false;
};

} // namespace ketora
