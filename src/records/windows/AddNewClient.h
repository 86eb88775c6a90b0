#pragma once

#include "records/ClientRecord.h"
#include "shell/framework/EditingWindow.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;

namespace ketora {

// The client window: one family's two adults with their case numbers and PINs, its flags,
// start date and children. From it the user adds and edits children and opens every window
// of a child (subsidy, schedule, roster, health, picture) and of the family (sponsors and
// addresses). Opened to add a family (a request that adds: caption "Client Information", with
// the registration amount), or on the family the request names ("Edit Client File"; in
// waiting-list mode, purpose "Priority", it lists the family's waiting children).
class AddNewClient : public EditingWindow {
    Q_OBJECT

public:
    AddNewClient(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return m_clientId == 0 ? 320 : 440; }
    qint64 clientId() const { return m_clientId; }

    // The picture dialog; tests replace it. Returns the chosen file, empty for none.
    std::function<QString()> choosePicture;

protected:
    bool save() override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum Box {
        ParentLast, ParentFirst, ParentCase, ParentPin,
        SpouseLast, SpouseFirst, SpouseCase, SpousePin,
        BoxCount
    };

    void buildControls();
    QWidget *adultFrame(const QString &title, int firstBox, QCheckBox *payor);
    QWidget *childButtons();
    void loadFamily(qint64 clientId);
    void loadChildren();
    void showNewFamilyControls(bool adding);

    void pinEdited(int box);
    void pinLeft(int box);
    void fillStartDate();

    // The family with the two adults as the boxes show them.
    ClientRecord shownAdults() const;
    // Checks the boxes and stores the family; false (with the message shown) when refused.
    // A family saved on the way to another window stays open.
    bool storeFamily();
    // Stores a family not stored yet before a window that needs it opens.
    bool storeFamilyFirst();
    void familyStored(bool wasNew);

    std::optional<qint64> selectedChild() const;
    void childChosen();
    void addChild();
    void editChild();
    void openForChild(const QString &name, const WindowRequest &base);
    void openSponsors();
    void openAddresses();
    void viewPicture();
    void setPicture();

    std::array<QLineEdit *, BoxCount> m_boxes{};
    QCheckBox *m_parentPayor = nullptr;
    QCheckBox *m_spousePayor = nullptr;
    QLineEdit *m_startDate = nullptr;
    QCheckBox *m_cashOnly = nullptr;
    QCheckBox *m_lockout = nullptr;
    QCheckBox *m_showPins = nullptr;
    QLabel *m_registrationLabel = nullptr;
    QLineEdit *m_registration = nullptr;
    QListWidget *m_children = nullptr;
    QPushButton *m_viewPicture = nullptr;

    qint64 m_clientId = 0;       // 0 until a new family is stored
    ClientRecord m_stored;       // as read, for what the window does not show
    bool m_waitingList = false;
    bool m_checkingPin = false;  // a PIN message is up: leaving the box again is not a new check
    qint64 m_registrationAccount = 0;
};

} // namespace ketora
