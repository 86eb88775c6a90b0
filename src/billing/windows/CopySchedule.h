#pragma once

#include "billing/windows/RateWindowApis.h"
#include "shell/windows/EditingWindow.h"

class QLabel;
class QListWidget;

namespace ketora {

// The copy window (`CopySchedule`) in its copy-rate mode, "Copy Rate": the hour table being
// copied named in its heading, the other hour tables of the rate listed as targets. "&Ok"
// asks before copying into every selected table; "&Cancel" closes without copying.
class CopySchedule : public EditingWindow, public CopyRateApi {
    Q_OBJECT

public:
    CopySchedule(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);

    void offerRateCopy(const QString &source, const QStringList &targets,
                       std::function<void(const QStringList &chosen)> apply) override;

    static QString copyRateQuestion();

protected:
    bool save() override;

private:
    QLabel *m_source = nullptr;
    QListWidget *m_targets = nullptr;
    std::function<void(const QStringList &)> m_apply;
};

} // namespace ketora
