#pragma once

#include "records/GroupChanges.h"
#include "shell/framework/WorkingWindow.h"

#include <array>

class QComboBox;
class QListWidget;
class QPushButton;

namespace ketora {

// "Change information for groups of children": lists the active children that share the
// chosen current settings and moves the selected ones to the chosen new settings in one step.
// Rate tables are listed only once the billing type of their side is known, each from that
// type's table, so no child is given a rate of another type.
class ChangeInfo : public WorkingWindow {
    Q_OBJECT

public:
    ChangeInfo(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 370; }

private:
    enum Column { Current = 0, New = 1 };

    QComboBox *list(Column column, GroupSetting setting) const;
    GroupSettings chosen(Column column) const;
    void fillRates(Column column, Side side);
    void currentChanged(GroupSetting setting);
    void newChanged(GroupSetting setting);
    void enableNewSettings();
    void rebuildChildren();
    void transfer();
    void clearCurrent();
    void clearNew();

    std::array<std::array<QComboBox *, groupSettingCount>, 2> m_lists{};
    QListWidget *m_children = nullptr;
    QPushButton *m_transfer = nullptr;
};

} // namespace ketora
