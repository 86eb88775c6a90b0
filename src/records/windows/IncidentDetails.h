#pragma once

#include "records/Incidents.h"
#include "shell/framework/WorkingWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ketora {

// The incident window `IncidentDetails`: adds ("Add New Incident") or shows and edits
// ("Explore Incident", the request's recordId) one incident of a child or an employee, and
// prints it. Once a new incident is saved, later saves edit that same incident.
class IncidentDetails : public WorkingWindow {
    Q_OBJECT

public:
    IncidentDetails(Session &session, Prompter &prompter, WindowManager &windows,
                    const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 471; }
    // The stored incident this window edits; 0 until a new one is saved.
    qint64 incidentNumber() const { return m_number; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Incidents engine() const;
    void showIncident(const Incident &incident);
    void showPlace();
    bool save();
    void print();
    void refillList();

    qint64 m_person = 0;
    qint64 m_number = 0;
    QLabel *m_name = nullptr;
    QLabel *m_placeLabel = nullptr;
    QLabel *m_place = nullptr;
    QLineEdit *m_initialsBox = nullptr;
    QLabel *m_initials = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_date = nullptr;
    QLineEdit *m_time = nullptr;
    std::array<QLineEdit *, Incident::problemLines + Incident::resolutionLines> m_lines{};
    QPushButton *m_print = nullptr;
};

} // namespace ketora
