#include "store/ServerAddress.h"

#include "store/StoreError.h"

#include <QUrl>
#include <QUrlQuery>

namespace ketora {

static StoreError badAddress(const QString &text)
{
    return StoreError(StoreErrorKind::CannotOpen, text);
}

bool ServerAddress::isServerUrl(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// A URL as messages show it: without its password, its settings or its fragment, where a
// password could hide under any name or separator.
static QString urlForMessages(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemovePassword | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// A password anywhere in the URL: after the user name, or as any setting of the query or the
// fragment, whatever separates the settings ("?sslmode=disable;password=x" is one setting to
// a URL reader but two to libpq).
static bool carriesPassword(const QUrl &url)
{
    const auto names = [](const QString &part) { return part.contains(QLatin1String("password"), Qt::CaseInsensitive); };
    return !url.password().isEmpty() || names(url.query(QUrl::FullyDecoded)) || names(url.fragment(QUrl::FullyDecoded));
}

ServerAddress ServerAddress::parse(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isServerUrl(text))
        throw badAddress(QStringLiteral("Not a server address: %1 (expected postgresql://user@host:port/database).")
                             .arg(url.isValid() ? urlForMessages(url) : QStringLiteral("the text given")));
    // Refused before anything else is read or shown, and never repeated in a message.
    if (carriesPassword(url))
        throw badAddress(QStringLiteral("The server address carries a password. Leave it out: put it in ~/.pgpass "
                                        "or PGPASSWORD, or type it when the program asks for it."));
    ServerAddress address;
    address.host = url.host();
    address.port = url.port(-1);
    address.userName = url.userName();
    address.databaseName = url.path().mid(1);
    if (address.databaseName.isEmpty() || address.databaseName.contains(QLatin1Char('/')))
        throw badAddress(QStringLiteral("The server address %1 names no database (postgresql://host/database).")
                             .arg(urlForMessages(url)));
    const QUrlQuery query(url);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        address.options.append(key + QLatin1Char('=') + value);
    return address;
}

QString ServerAddress::url() const
{
    const auto encoded = [](const QString &part) { return QString::fromLatin1(QUrl::toPercentEncoding(part)); };
    QString text = QStringLiteral("postgresql://");
    if (!userName.isEmpty())
        text += encoded(userName) + QLatin1Char('@');
    text += host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : encoded(host);
    if (port > 0)
        text += QLatin1Char(':') + QString::number(port);
    text += QLatin1Char('/') + encoded(databaseName);
    QStringList query;
    for (const QString &option : options) {
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        query.append(encoded(option.left(equals)) + QLatin1Char('=') + encoded(option.mid(equals + 1)));
    }
    if (!query.isEmpty())
        text += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return text;
}

QString ServerAddress::shownUrl() const
{
    return urlForMessages(QUrl(url()));
}

ServerAddress ServerAddress::withDatabase(const QString &name) const
{
    ServerAddress other = *this;
    other.databaseName = name;
    return other;
}

} // namespace ketora
