#pragma once

#include "scheduling/Rosters.h"
#include "shell/framework/EditingWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace ketora {

// "Setup Rosters" (or "Setup Groups"): the names of the rosters, or of the parent or child
// groups, as the request's purpose names the heading ("Roster names", "Parent Group names",
// "Child Group names"). Names are added and edited in `AddRoster` and deleted after a
// question; "Add &children" puts children on the selected roster, and a group's "&Ok" opens
// its members.
class MakeRosters : public WorkingWindow {
    Q_OBJECT

public:
    MakeRosters(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

private:
    void reload();
    std::optional<NamedList> selected() const;
    void addName();
    void editName();
    void deleteName();
    void openMembers();

    rosters::Kind m_kind = rosters::Kind::Rosters;
    QListWidget *m_list = nullptr;
};

// "Add Roster Names": one roster or group name, added (request mode add) or changed (edit,
// the row's number in recordId). The kind is the heading in the request's purpose.
class AddRoster : public EditingWindow {
    Q_OBJECT

public:
    AddRoster(Session &session, Prompter &prompter, WindowManager &windows,
              const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    rosters::Kind m_kind = rosters::Kind::Rosters;
    QLineEdit *m_name = nullptr;
};

// "Select/Deselect Group Members", captioned "Add parents to " or "Add children to " and the
// group's name: the active families or children, the group's members selected; at most 250
// at one time. "&Ok" stores the members; "&Post" stores them and opens the automatic
// credit/debit run for them.
class EditGroupRosters : public WorkingWindow {
    Q_OBJECT

public:
    static constexpr int mostSelected = 250;

    EditGroupRosters(Session &session, Prompter &prompter, WindowManager &windows,
                     const WindowRequest &request = {}, QWidget *parent = nullptr);

private:
    void limitSelection();
    bool storeMembers();
    QList<qint64> chosenMembers() const;

    rosters::Kind m_kind = rosters::Kind::ParentGroups;
    qint64 m_group = 0;
    QListWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace ketora
