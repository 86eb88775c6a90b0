#pragma once

#include "records/HealthRecords.h"
#include "shell/framework/EditingWindow.h"

#include <QList>

class QGridLayout;
class QLineEdit;

namespace ketora {

// The windows `Emergency` (three emergency contacts) and `Medical` (allergies, doctor,
// hospital, dentist and insurances) of a child or an employee: boxes over the owner's row of
// `EmergencyInfo` or `MedicalInfo`, phones typed in masked boxes and kept as digits. "&Ok"
// stores what is shown; a window opened and left with nothing typed adds no row.
class ContactWindow : public EditingWindow {
    Q_OBJECT

public:
    ContactWindow(const QString &name, Session &session, Prompter &prompter, WindowManager &windows,
                  const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return m_table == ContactTable::Emergency ? 397 : 395; }

protected:
    bool save() override;

private:
    void buildEmergency();
    void buildMedical();
    // A row of `grid`: the label and the box at `place`, spanning `span` columns.
    void place(QGridLayout *grid, const QString &label, int box, int row, int column, int span = 1);
    // The state boxes, stored upper case.
    const QList<int> &states() const;
    void load();
    QStringList shown() const;
    void openHistory();

    ContactTable m_table;
    PersonId m_owner;
    QList<QLineEdit *> m_boxes;
};

} // namespace ketora
