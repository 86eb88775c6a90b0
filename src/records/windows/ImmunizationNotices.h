#pragma once

#include "records/ImmunizationNotices.h"
#include "shell/framework/EditingWindow.h"

class QCheckBox;
class QLineEdit;

namespace ketora {

// `ImmunizationNotices`: runs the immunization notices over every active family, adding the
// standing notice to the time-clock notes of the families with a child due a dose, and/or
// printing the due-notice letters (DueNotice.rpt). The screening number adds months to every
// child's age, to warn of doses falling due soon.
class ImmunizationNotices : public EditingWindow {
    Q_OBJECT

public:
    ImmunizationNotices(Session &session, Prompter &prompter, WindowManager &windows,
                        const WindowRequest &request = {}, QWidget *parent = nullptr);

    static QString noActionMessage();

protected:
    bool save() override;
    void saved() override;

private:
    QCheckBox *m_notes = nullptr;
    QCheckBox *m_letters = nullptr;
    QLineEdit *m_screening = nullptr;
    bool m_showLetters = false;
};

} // namespace ketora
