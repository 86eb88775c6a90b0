#pragma once

#include "records/ChildRecord.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QComboBox;

namespace ketora {

// The subsidy window "Subsidy Information for <child>": the subsidy billing type and rate
// table, the case number, the limits, the excused absences, the cut-off date and the
// food-program status of the child the request names. An emptied box stores "not set", so a
// cut-off date or a limit can be taken away again.
class SubInfo : public EditingWindow {
    Q_OBJECT

public:
    SubInfo(Session &session, Prompter &prompter, WindowManager &windows,
            const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    enum Box {
        CaseNumber, HoursPerDay, HoursPerMonth, DaysPerMonth, DollarsPerMonth, ExcusedDays, Cutoff,
        BoxCount
    };

    void fillRates();
    void load();
    void openFoodProgram();

    std::array<QLineEdit *, BoxCount> m_boxes{};
    QComboBox *m_billingType = nullptr;
    QComboBox *m_rate = nullptr;
    QComboBox *m_foodStatus = nullptr;
    qint64 m_childId = 0;
    QString m_childName;
    SubsidyInfo m_stored;
};

} // namespace ketora
