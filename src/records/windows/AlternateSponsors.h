#pragma once

#include "records/Sponsors.h"
#include "shell/framework/EditingWindow.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;

namespace ketora {

// The sponsors window: the birthdays, genders, PINs and pictures of the family's two parents
// and of up to five alternate sponsors who may pick the children up, with their relationship
// to the family. Opened for the family the request names.
class AlternateSponsors : public EditingWindow {
    Q_OBJECT

public:
    AlternateSponsors(Session &session, Prompter &prompter, WindowManager &windows,
                      const WindowRequest &request = {}, QWidget *parent = nullptr);

    // The picture dialog; tests replace it. Returns the chosen file, empty for none.
    std::function<QString()> choosePicture;

protected:
    bool save() override;

private:
    static constexpr int people = SponsorsRecord::personCount;
    enum Column { LastName, FirstName, Birthday, Pin, ColumnCount };

    QLineEdit *box(int person, Column column) const { return m_boxes[person * ColumnCount + column]; }
    PinBox *pinBox(int person) const { return static_cast<PinBox *>(box(person, Pin)); }
    DateBox *birthdayBox(int person) const { return static_cast<DateBox *>(box(person, Birthday)); }
    void buildControls();
    void load();
    void birthdayLeft(int person);
    void pinLeft(int person);
    void namesChanged(int person);
    void setPicture(int person);
    void viewPicture(int person);
    // The people as the boxes show them, unchecked.
    SponsorsRecord shown() const;
    // What the boxes hold; false (with the message shown) when a box holds what cannot be kept.
    bool collect(SponsorsRecord &record);

    std::array<QLineEdit *, people * ColumnCount> m_boxes{};
    std::array<QComboBox *, people> m_relationships{};   // none for the two parents
    std::array<QComboBox *, people> m_genders{};
    std::array<QPushButton *, people> m_setPicture{};
    std::array<QPushButton *, people> m_viewPicture{};
    QCheckBox *m_showPins = nullptr;
    SponsorsRecord m_record;
    bool m_checking = false;   // a message about a box is up
};

} // namespace ketora
