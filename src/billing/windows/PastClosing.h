#pragma once

#include "billing/BillingSettings.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QLineEdit;

namespace ketora {

// "Past Closing" (window name `PastClosing`): the penalties for children picked up after
// closing time, a grace period and ten bands of minutes, each with a price per minute and
// a greatest penalty.
class PastClosing : public EditingWindow {
    Q_OBJECT

public:
    PastClosing(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 526; }

protected:
    bool save() override;

private:
    static constexpr int bandCount = PastClosingRecord::bandCount;

    void loadRecord();

    QLineEdit *m_grace = nullptr;
    std::array<QLineEdit *, bandCount> m_minutes{};
    std::array<QLineEdit *, bandCount> m_perMinute{};
    std::array<QLineEdit *, bandCount> m_maximum{};
};

} // namespace ketora
