#pragma once

#include "attendance/EventDetails.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ketora {

// The details of one clock event the times window found (its request names the person, the
// date, the time and the direction): the event's time, date and direction, who entered it,
// and what the event carries. Saving goes through saveEventDetails, which keeps who entered
// the event unless it is moved and refuses a locked one.
class TimeDetailWindow : public EditingWindow {
    Q_OBJECT

protected:
    TimeDetailWindow(const QString &name, Person kind, Session &session, Prompter &prompter,
                     WindowManager &windows, const WindowRequest &request, QWidget *parent);

    // The event as found when the window opened; nullopt when it was gone.
    const std::optional<ClockEvent> &event() const { return m_event; }
    // A list of names with their numbers as item data, the stored number chosen.
    QComboBox *numberList(const QString &objectName, const QList<QPair<QString, qint64>> &entries,
                          std::optional<qint64> chosen);
    static std::optional<qint64> chosenNumber(const QComboBox *list);
    // Lays out the event's boxes above the window's own rows and the dialog buttons.
    void finishLayout(QLayout *ownRows);

    bool save() override;
    virtual void fillChange(EventDetailsChange &change) const = 0;

private:
    PersonId m_person;
    std::optional<ClockEvent> m_event;
    TimeBox *m_time = nullptr;
    QComboBox *m_date = nullptr;
    QRadioButton *m_in = nullptr;
    QRadioButton *m_out = nullptr;
    QLabel *m_signer = nullptr;
};

// "Auxillary Time Information": a child's event with the classroom, program and the parent
// and subsidy billing types and rate tables billing reads from it. Its date, time and
// direction are shown, not changed.
class TimeInfo : public TimeDetailWindow {
    Q_OBJECT

public:
    TimeInfo(Session &session, Prompter &prompter, WindowManager &windows,
             const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    void fillChange(EventDetailsChange &change) const override;

private:
    void fillRates(int side, std::optional<qint64> chosen);

    std::array<QComboBox *, 6> m_lists{};
};

// "Auxillary Employee Time Information": an employee's event and the classrooms worked in
// for it, which the staff ratios count.
class TimeEmpInfo : public TimeDetailWindow {
    Q_OBJECT

public:
    TimeEmpInfo(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    void fillChange(EventDetailsChange &change) const override;

private:
    std::array<QComboBox *, 6> m_classrooms{};
};

} // namespace ketora
