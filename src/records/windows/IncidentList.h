#pragma once

#include "records/Incidents.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/WorkingWindow.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ketora {

// The list window `IncidentList`: on the left the active children (or employees), on the
// right the chosen person's incidents, training courses or vacation dates, as the request's
// use (an `IncidentListUse`) says; the caption follows ("Incident List", "Training history",
// "Vacation Status").
class IncidentList : public WorkingWindow {
    Q_OBJECT

public:
    using Use = IncidentListUse;

    IncidentList(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return request().servedPerson().isEmployee() ? 915 : 471; }
    Use use() const { return m_use; }
    // Reads the chosen person's entries again and selects the one carrying `number`, if any.
    void refill(qint64 number = 0);

private:
    std::optional<qint64> chosenPerson() const;
    QString chosenName() const;
    Incidents engine() const;
    void addNew();
    void openEntry(QListWidgetItem *item);
    void deleteEntry();

    Use m_use;
    QListWidget *m_people = nullptr;
    QListWidget *m_entries = nullptr;
    QLabel *m_totalLabel = nullptr;
    QLabel *m_total = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace ketora
