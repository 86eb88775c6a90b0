/*
 * Stores and checks the center's login secrets in the Logins table of Rateinfo.Mdb. setPassword
 * hashes with libsodium's Argon2id before it takes an exclusive write transaction. It creates the
 * table from the file layout when the table is absent, and inserts a row when the update changed
 * none. checkPassword reads both roles' secrets and verifies the typed text against each one. A
 * hash of an unknown random text stands in for any missing secret. Typed bytes live in
 * SecretBytes, which zeroes them when it is destroyed. The assistant's password counts only while
 * the administrator has one.
 */
#include "center/Logins.h"

#include "base/Refusal.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <sodium.h>

#include <QByteArray>

#include <stdexcept>

namespace ketora {

namespace {

const QString rateInfoFile = QStringLiteral("Rateinfo.Mdb");
const QString loginsTable = QStringLiteral("Logins");

// The spelling stored in the table, "Admin" or "Assistant", differs from the lowercase names that
// loginRoleName gives.
QString storedRole(LoginRole role)
{
    return role == LoginRole::Administrator ? QStringLiteral("Admin") : QStringLiteral("Assistant");
}

void startSodium()
{
    // sodium_init returns 0 the first time and 1 once it has already started; only a negative
    // result is a failure. Calling it before each hash or check therefore costs nothing.
    if (sodium_init() < 0)
        throw std::runtime_error("The password library could not start.");
}

// A typed password's bytes, wiped when they go.
class SecretBytes {
public:
    explicit SecretBytes(const QString &text) : m_bytes(text.toUtf8()) {}
    // The UTF-8 copy is zeroed when it leaves scope, also when hashing or verifying throws.
    ~SecretBytes() { sodium_memzero(m_bytes.data(), static_cast<size_t>(m_bytes.size())); }
    // Copying is deleted so that no second buffer holds the password without being wiped.
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;
    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// An Argon2id string with a fresh random salt, at libsodium's costs for an interactive login.
QString hashOf(const QString &password)
{
    startSodium();
    const SecretBytes bytes(password);
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hashed, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("There is not enough memory to store the password.");
    // The Argon2id string is plain ASCII and NUL-terminated within crypto_pwhash_STRBYTES, so
    // Latin-1 reads it whole.
    return QString::fromLatin1(hashed);
}

// Compares in constant time: libsodium hashes the typed text with the stored salt and costs.
bool matches(const QString &secret, const SecretBytes &typed)
{
    const QByteArray stored = secret.toLatin1();
    // The stored string carries the algorithm, costs and salt, so verifying needs nothing else; 0
    // means a match.
    return crypto_pwhash_str_verify(stored.constData(), typed.data(), typed.size()) == 0;
}

// What a role without a password is checked against, so the check takes as long either way.
const QString &unusedSecret()
{
    // This is built once, on first use, by a thread-safe function-local static. It is the hash of
    // the hex form of 16 random bytes, a password no one can type.
    static const QString secret = [] {
        unsigned char random[16];
        randombytes_buf(random, sizeof random);
        return hashOf(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex()));
    }();
    return secret;
}

std::optional<QString> storedSecret(const Database &rates, LoginRole role)
{
    // Without the table no role has a password, which callers read as "no login".
    if (!rates.hasTable(loginsTable))
        return std::nullopt;
    const std::optional<Row> row = rates.selectFirst(
        QStringLiteral("SELECT Secret FROM Logins WHERE Role = ?"), {storedRole(role)});
    // An empty Secret counts the same as no row.
    if (!row || row->text(0).isEmpty())
        return std::nullopt;
    return row->text(0);
}

} // namespace

QString loginRoleName(LoginRole role)
{
    return role == LoginRole::Administrator ? QStringLiteral("admin") : QStringLiteral("assistant");
}

std::optional<LoginRole> loginRoleNamed(const QString &name)
{
    if (name == QLatin1String("admin"))
        return LoginRole::Administrator;
    if (name == QLatin1String("assistant"))
        return LoginRole::Assistant;
    return std::nullopt;
}

bool hasPassword(const DataFolder &folder, LoginRole role)
{
    return storedSecret(Database::open(folder, rateInfoFile), role).has_value();
}

bool loginIsSet(const DataFolder &folder)
{
    return hasPassword(folder, LoginRole::Administrator);
}

void setPassword(const DataFolder &folder, LoginRole role, const QString &password)
{
    if (password.isEmpty())
        throw Refusal(QStringLiteral("A password cannot be empty."), Refusal::Icon::Error, QStringLiteral("Password"));
    if (password.size() > longestPassword)
        throw Refusal(QStringLiteral("A password holds at most %1 characters.").arg(longestPassword),
                      Refusal::Icon::Error, QStringLiteral("Password"));
    // Hashed before the file is locked: the hash takes a moment on purpose.
    const QString secret = hashOf(password);
    Database rates = Database::open(folder, rateInfoFile);
    // Because the administrator check and the write happen in one exclusive transaction, the
    // administrator row cannot be removed between them.
    WriteTransaction transaction(rates, WriteTransaction::Lock::Exclusive);
    if (!rates.hasTable(loginsTable))
        rates.createTable(*subjectFileLayout(rateInfoFile)->table(loginsTable));
    if (role == LoginRole::Assistant && !storedSecret(rates, LoginRole::Administrator))
        throw Refusal(QStringLiteral("Set the administrator password first: the assistant password is used only "
                                     "while the center has a login."),
                      Refusal::Icon::Error);
    // update returns the number of rows changed; zero means the role has no row yet, so one is
    // inserted.
    if (rates.update(loginsTable, {{QStringLiteral("Secret"), secret}}, QStringLiteral("Role"), storedRole(role)) == 0)
        rates.insert(loginsTable, {{QStringLiteral("Role"), storedRole(role)}, {QStringLiteral("Secret"), secret}});
    transaction.commit();
}

void removePassword(const DataFolder &folder, LoginRole role)
{
    Database rates = Database::open(folder, rateInfoFile);
    // Without the table there is nothing to delete, and no transaction is opened.
    if (!rates.hasTable(loginsTable))
        return;
    WriteTransaction transaction(rates);
    // Deleting every row removes the assistant's secret together with the administrator's.
    if (role == LoginRole::Administrator)
        rates.execute(QStringLiteral("DELETE FROM Logins"));
    else
        rates.execute(QStringLiteral("DELETE FROM Logins WHERE Role = ?"), {storedRole(role)});
    transaction.commit();
}

std::optional<UserMode> checkPassword(const DataFolder &folder, const QString &typed)
{
    startSodium();
    const Database rates = Database::open(folder, rateInfoFile);
    const std::optional<QString> administrator = storedSecret(rates, LoginRole::Administrator);
    const std::optional<QString> assistant = storedSecret(rates, LoginRole::Assistant);
    const SecretBytes bytes(typed);
    // Both are checked every time, so neither the answer's time nor its text tells which
    // roles have a password.
    const bool isAdministrator = matches(administrator.value_or(unusedSecret()), bytes) && administrator;
    const bool isAssistant = matches(assistant.value_or(unusedSecret()), bytes) && assistant;
    // This is decided only after both checks. Empty text, or no administrator password, never logs
    // in, even when the assistant secret would match.
    if (typed.isEmpty() || !administrator)
        return std::nullopt;
    if (isAdministrator)
        return UserMode::Unrestricted;
    if (isAssistant)
        return UserMode::Assistant;
    return std::nullopt;
}

} // namespace ketora
