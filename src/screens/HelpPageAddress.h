#pragma once

#include <QString>
#include <QUrl>

// Where the scanner serves the help pages of its model: "http://<server>/help/index-i<model>.qv.html".
namespace HelpPageAddress
{
// The model part of a scanner type text: what follows the first "®" and the blank after it; a text
// without the sign names its model in its last word. "" when the text names none.
QString model(const QString &typeText);

// The index page of the scanner's model. The model comes from the scanner and only letters, digits,
// ".", "_", "-" and "~" pass into the page name as they are; anything else is percent-encoded. Invalid when
// the server or the model is unknown. `port` is left out of the address when it is 80.
QUrl indexPage(const QString &server, quint16 port, const QString &typeText);

// Whether `url` is a page of the help server at `server` and `port`: the only pages the help view shows.
bool isOnServer(const QUrl &url, const QString &server, quint16 port);
} // namespace HelpPageAddress
