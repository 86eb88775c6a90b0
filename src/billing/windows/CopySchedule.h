#pragma once

#include "billing/windows/RateWindowApis.h"
#include "scheduling/ScheduleCopy.h"
#include "shell/framework/EditingWindow.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace ketora {

// The copy window (`CopySchedule`) in its three uses:
// - "Copy Rate": the hour table being copied named in its heading, the other hour tables of
//   the rate listed as targets;
// - "Copy Schedules": the open day of the scheduling window, copied to the dates chosen among
//   the open days of a month (of the day's year), the day itself left out;
// - "Set Vacation Dates" (a request with that title and the child or employee): the open days
//   of a month of this year, stored as the person's vacation dates.
// "&Ok" / "&Apply" asks before doing it; "&Cancel" / "&Exit" closes without doing anything.
class CopySchedule : public EditingWindow, public CopyRateApi, public ScheduleCopyApi {
    Q_OBJECT

public:
    CopySchedule(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);

    void offerRateCopy(const QString &source, const QStringList &targets,
                       std::function<void(const QStringList &chosen)> apply) override;

    void offerScheduleCopy(const ScheduleCopySource &source,
                           std::function<void(const QList<QDate> &dates)> copied) override;

    static QString copyRateQuestion();
    static QString copyScheduleQuestion();
    static QString vacationQuestion();
    static QString vacationTitle() { return QStringLiteral("Set Vacation Dates"); }

protected:
    bool save() override;

private:
    enum class Use { Rate, Schedule, Vacation };
    void listDates();
    QList<QDate> chosenDates() const;
    bool copySchedule();
    bool setVacations();

    Use m_use = Use::Rate;
    QComboBox *m_month = nullptr;
    std::optional<ScheduleCopySource> m_schedule;
    std::function<void(const QList<QDate> &)> m_copied;
    QLabel *m_source = nullptr;
    QLabel *m_heading = nullptr;
    QListWidget *m_targets = nullptr;
    std::function<void(const QStringList &)> m_apply;
};

} // namespace ketora
