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

ServerAddress ServerAddress::parse(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isServerUrl(text))
        throw badAddress(QStringLiteral("Not a server address: %1 (expected postgresql://user@host:port/database).")
                             .arg(url.isValid() ? url.toDisplayString(QUrl::RemovePassword) : QStringLiteral("the text given")));
    // Refused before anything else is read, and never repeated in a message.
    if (!url.password().isEmpty())
        throw badAddress(QStringLiteral("The server address carries a password. Leave it out: put it in ~/.pgpass "
                                        "or PGPASSWORD, or type it when the program asks for it."));
    ServerAddress address;
    address.host = url.host();
    address.port = url.port(-1);
    address.userName = url.userName();
    address.databaseName = url.path().mid(1);
    if (address.databaseName.isEmpty() || address.databaseName.contains(QLatin1Char('/')))
        throw badAddress(QStringLiteral("The server address %1 names no database (postgresql://host/database).")
                             .arg(url.toDisplayString()));
    const QUrlQuery query(url);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        // password, and sslpassword (a key file's): a URL is shown in messages.
        if (key.contains(QLatin1String("password"), Qt::CaseInsensitive))
            throw badAddress(QStringLiteral("The server address carries a password. Leave it out: put it in "
                                            "~/.pgpass or PGPASSWORD, or type it when the program asks for it."));
        address.options.append(key + QLatin1Char('=') + value);
    }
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

ServerAddress ServerAddress::withDatabase(const QString &name) const
{
    ServerAddress other = *this;
    other.databaseName = name;
    return other;
}

} // namespace ketora
