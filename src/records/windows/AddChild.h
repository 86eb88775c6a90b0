#pragma once

#include "records/ChildRecord.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace ketora {

// The child window: adds a child to the family of the client window that opened it (a
// request that adds, naming the family) or edits the child the request names ("Edit Child").
// It sets names and dates, classroom, program, parent billing type and rate table, place in
// the family, gender and the enrolment details, can put the child on the waiting list, and
// opens the days picker and the tuition window. In waiting-list mode (a request for
// `ListMode::WaitingList`) the place and the waiting box cannot be changed.
class AddChild : public EditingWindow {
    Q_OBJECT

public:
    AddChild(Session &session, Prompter &prompter, WindowManager &windows,
             const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 365; }
    qint64 childId() const { return m_childId; }

protected:
    bool save() override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum Box { LastName, FirstName, Birthday, StartDate, BoxCount };
    enum List { ClassList, ProgramList, BillingTypeList, RateList, GenderList, ListCount };

    void buildControls();
    void fillLists();
    void fillRates();
    void loadChild(qint64 childId);
    void prepareNewChild();
    void fillStartDate();
    // Checks the boxes and stores the child; the window stays open.
    bool storeChild();
    void openDaysPicker();
    void openTuition();

    DateBox *dateBox(int box) const { return static_cast<DateBox *>(m_boxes[box]); }

    std::array<QLineEdit *, BoxCount> m_boxes{};
    std::array<QComboBox *, ListCount> m_lists{};
    WholeNumberBox *m_childOrder = nullptr;
    WholeNumberBox *m_daysRegistered = nullptr;
    QCheckBox *m_waiting = nullptr;
    DateBox *m_withdrawDate = nullptr;
    QLineEdit *m_identification = nullptr;
    QCheckBox *m_custodyPapers = nullptr;

    qint64 m_clientId = 0;
    qint64 m_childId = 0;   // 0 until a new child is stored
    ChildDetails m_stored;
    bool m_waitingList = false;
};

} // namespace ketora
