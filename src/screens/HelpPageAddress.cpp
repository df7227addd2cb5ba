/*
 * Turns a scanner's type text into the address of its help index page, and tells whether an
 * address belongs to that server.
 */
#include "screens/HelpPageAddress.h"

#include <QStringList>

namespace
{
constexpr quint16 kHttpPort = 80;
}

QString HelpPageAddress::model(const QString &typeText)
{
    const qsizetype sign = typeText.indexOf(QChar(0x00AE));
    // Skips the sign and the blank: "Abc® X 7" gives "X 7", while "Abc X7" falls through to its
    // last word, "X7".
    if (sign >= 0)
        return typeText.mid(sign + 2);
    const QStringList words = typeText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

bool HelpPageAddress::isOnServer(const QUrl &url, const QString &server, quint16 port)
{
    // An address that names no port counts as port 80.
    return url.isValid() && !server.isEmpty() && url.scheme() == QLatin1String("http") &&
           url.host().compare(server, Qt::CaseInsensitive) == 0 && url.port(kHttpPort) == port;
}

QUrl HelpPageAddress::indexPage(const QString &server, quint16 port, const QString &typeText)
{
    const QString name = model(typeText).toLower();
    if (server.isEmpty() || name.isEmpty())
        return QUrl();
    // Only unreserved characters stay as they are ("~" among them, which an address may carry either way).
    const QByteArray segment = QUrl::toPercentEncoding(name);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(server);
    if (port != kHttpPort)
        url.setPort(port);
    // The segment is already encoded; the default mode would turn its "%20" into "%2520".
    url.setPath(QStringLiteral("/help/index-i") + QString::fromLatin1(segment) + QStringLiteral(".qv.html"),
                QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}
