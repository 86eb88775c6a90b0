#pragma once

#include "shell/framework/WindowName.h"

// The names the backup windows are registered, opened and found by: `window::BackupandRestore`,
// ..., and all of them in `window::backupWindows`.
// None is built yet; each opens as a window that says so.
#define KETORA_BACKUP_WINDOW_NAMES(name) \
    name(BackupandRestore)               \
    name(BackupDriveSet)

KETORA_DECLARE_WINDOW_NAMES(backupWindows, KETORA_BACKUP_WINDOW_NAMES)
