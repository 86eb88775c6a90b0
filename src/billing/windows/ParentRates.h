#pragma once

#include "billing/windows/RateWindowApis.h"
#include "shell/framework/WorkingWindow.h"

#include <QList>
#include <QPointer>

#include <optional>

class QGroupBox;
class QTreeWidget;

namespace ketora {

// The rates window (`ParentRates`): "Setup Parent Rates", or "Setup Subsidy Rates" when the
// session's `subsidyRateMode` was set before it opened. Six lists, one per billing type,
// each entry a rate's name carrying its number. It adds, edits, renames and deletes rates,
// and owns the one editor open at a time.
class ParentRates : public WorkingWindow, public RatesWindowApi {
    Q_OBJECT

public:
    ParentRates(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 201; }

    int currentRateList() const override { return m_currentList; }
    void showAddedRate(BillingType type, const RateEntry &rate) override;
    void showRenamedRate(BillingType type, const RateEntry &rate) override;

    static QString rateInUseMessage();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void loadList(BillingType type);
    void makeCurrent(BillingType type);
    void selectRate(BillingType type, qint64 number);
    std::optional<BillingType> currentType() const;
    std::optional<RateEntry> selectedRate() const;
    void editSelectedRate();
    void openNaming();
    void openRenaming();
    void deleteSelectedRate();
    void closeEditors();
    RateSetup rateSetup();

    Side m_side = Side::Parent;
    QList<QGroupBox *> m_frames;
    QList<QTreeWidget *> m_lists;   // one per billing type, in the types' order
    int m_currentList = -1;
    QPointer<WorkingWindow> m_editor;
};

} // namespace ketora
