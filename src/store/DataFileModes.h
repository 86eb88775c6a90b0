#pragma once

namespace ketora {

// Who may read and write what the program makes in a data folder: the owner and the group (the
// center's desks), never other users of the machine, whatever the umask.
inline constexpr unsigned dataFileMode = 0660;
inline constexpr unsigned dataFolderMode = 0770;

} // namespace ketora
