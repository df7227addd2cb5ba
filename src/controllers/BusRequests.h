#pragma once

#include <QString>
#include <QStringList>

// The two requests that many parts put onto the bus, typed once: an order sequence for the scanner link
// and a change of screen for the root view. The field names are the receivers' too.
namespace BusRequests
{
// Spelled so on purpose: the link reads the field by this name.
inline const QString ORDER_SEQUENCE = QStringLiteral("orderSequnce");
inline const QString PARAMS = QStringLiteral("params");
inline const QString TO_SCREEN = QStringLiteral("toScreen");

// "scannerSendOrderSequence" with these orders, played in turn; `params` goes with them unless null.
void sendOrderSequence(const QStringList &orders, const QString &params = QString());
// "changeNavigatorScreen" to a screen id of ScreenId.
void changeNavigatorScreen(const QString &screenId);
} // namespace BusRequests
