#pragma once

#include "records/Addresses.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QLabel;
class QRadioButton;

namespace ketora {

// The address window `Addresses`: the family's home and work addresses, phones and e-mail
// addresses ("Address"), or switched to "Noncustodial" the same for the other household
// ("Noncustodial Address"), where the two company names are the other parents' names.
// Switching saves what is shown and loads the other household.
class Addresses : public EditingWindow {
    Q_OBJECT

public:
    Addresses(Session &session, Prompter &prompter, WindowManager &windows,
                    const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    QWidget *frame(const QString &title, const QList<std::pair<const char *, int>> &rows);
    void load(Household household);
    void switchTo(Household household);
    AddressRecord shown() const;

    std::array<QLineEdit *, AddressRecord::fieldCount> m_boxes{};
    std::array<QLabel *, 2> m_nameLabels{};
    std::array<QRadioButton *, 2> m_households{};
    qint64 m_clientId = 0;
    Household m_household = Household::Custodial;
};

} // namespace ketora
