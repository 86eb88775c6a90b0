#pragma once

#include "billing/windows/RateWindowApis.h"
#include "shell/framework/EditingWindow.h"

#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ketora {

// "Name Rate Table" (window `NameRateTable`): a new rate's type and name; its "&Ok" adds
// the rate and opens its editor from the rates window. "Edit Names" (`EditRateName`): a new
// name for the rate selected in the rates window. The name turns to proper case as it is
// typed; an empty name and a name with quote marks are refused and keep the focus.
class RateNameWindow : public EditingWindow, public RateNameApi {
    Q_OBJECT

public:
    RateNameWindow(const QString &name, Session &session, Prompter &prompter,
                   WindowManager &windows, const WindowRequest &request = {},
                   QWidget *parent = nullptr);

    int helpTopic() const override { return 201; }

    void startNaming(std::optional<BillingType> type) override;
    void startRenaming(BillingType type, const RateEntry &rate) override;

protected:
    bool save() override;
    void saved() override;

private:
    void keepProperCase();
    void chooseType(BillingType type);
    bool nameIsAccepted();

    bool m_renaming = false;
    std::optional<BillingType> m_billingType;
    RateEntry m_rate;
    QList<QRadioButton *> m_types;
    QLineEdit *m_name = nullptr;
};

} // namespace ketora
