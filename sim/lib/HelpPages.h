#pragma once

#include <QByteArray>
#include <QString>

// The scanner's help pages: "/help/index-i<model>.qv.html" and the pages it links to.
namespace HelpPages
{
// The page for a request path, or an empty array when there is none.
QByteArray page(const QString &path, const QString &modelNumber);
QString indexPath(const QString &modelNumber);
} // namespace HelpPages
