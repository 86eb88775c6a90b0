#pragma once

#include "scheduling/DropAddReasons.h"
#include "shell/framework/ProperCaseBox.h"

#include <QString>

class QLineEdit;
class QListWidget;

namespace ketora {

// What the scheduling, classroom and reason windows share, and how they reach each other
// without including each other's headers.
namespace schedulingwindows {

using ketora::keepProperCase;
// The text of the list's selected entry; empty when none is selected.
QString selectedText(const QListWidget *list);
// Lists of records carry the record's number in this role of their entries.
inline constexpr int idRole = Qt::UserRole;

} // namespace schedulingwindows

// The reason window opened as `EditDropAddReason`: the reason it changes.
class ReasonEditorApi {
public:
    virtual ~ReasonEditorApi() = default;
    virtual void editReason(dropadd::ReasonList list, const QString &reason) = 0;
};

} // namespace ketora
