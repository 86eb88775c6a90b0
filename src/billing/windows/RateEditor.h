#pragma once

#include "billing/windows/RateEditorLayouts.h"
#include "billing/windows/RateWindowApis.h"
#include "shell/framework/EditingWindow.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ketora {

// One rate editor: the row of one rate in one table, shown in inputs laid out by the
// editor's layout (hourly, daily, additional days, weekly, biweekly, monthly, a progressive
// hour table, the special rates). "&Ok" saves the row and closes, "&Cancel" and the close
// box close without saving.
class RateEditor : public EditingWindow, public RateEditorApi {
    Q_OBJECT

public:
    RateEditor(const QString &name, Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return m_target.helpTopic; }

    void showRate(const RateEditTarget &target) override;
    // What the boxes show, by field name; an empty box is "not set" (save() refuses a box
    // that holds something else).
    FieldValues shownValues() const override;

    static QString gracePeriodMessage();

protected:
    bool save() override;
    void saved() override;

private:
    void buildInputs();
    void keepGracePeriodInRange(QLineEdit *box);
    void openAdditionalDays();

    RateEditorLayout m_layout;
    RateEditTarget m_target;
    QLabel *m_rateName = nullptr;
    QList<QLineEdit *> m_boxes;       // one per input; nullptr for a check box
    QList<QCheckBox *> m_checks;      // one per input; nullptr for a box
};

} // namespace ketora
