#pragma once

#include "base/UserAccess.h"
#include "store/DataFolder.h"

#include <QString>

#include <optional>

namespace ketora {

// The center's login: whether one is set, and the secret of each role that logs in with a
// password. Kept in the `Logins` table of Rateinfo.Mdb, on a data folder and on a server
// alike, so deleting a file beside the data never turns the login off. A secret is stored as
// an Argon2id hash string of libsodium (algorithm, its costs, a random salt and the hash),
// never the password; a typed password is compared with it in constant time.
//
// The login is set while the administrator has a password. The assistant's password is
// optional and means nothing without the administrator's.
enum class LoginRole { Administrator, Assistant };

// The longest password the login window takes.
constexpr int longestPassword = 14;

// Whether the center asks for a login at start. Throws StoreError.
bool loginIsSet(const DataFolder &folder);
// Whether the role has a password. Throws StoreError.
bool hasPassword(const DataFolder &folder, LoginRole role);

// Sets or changes the role's password. Refused (Refusal) when the password is empty or longer
// than longestPassword, and for the assistant while the administrator has none. Throws
// StoreError.
void setPassword(const DataFolder &folder, LoginRole role, const QString &password);
// Removes the role's password. Removing the administrator's turns the login off and removes
// the assistant's with it. Nothing to remove is no failure. Throws StoreError.
void removePassword(const DataFolder &folder, LoginRole role);

// The user mode a typed password logs in to: Unrestricted for the administrator's,
// Assistant for the assistant's, nullopt for any other text, the empty text included. The
// text is checked against both secrets whichever matches, so a wrong password takes as long
// and reads the same whether or not an assistant password exists. Throws StoreError.
std::optional<UserMode> checkPassword(const DataFolder &folder, const QString &typed);

// The role's name on the command line and in messages: "admin" or "assistant".
QString loginRoleName(LoginRole role);
std::optional<LoginRole> loginRoleNamed(const QString &name);

} // namespace ketora
