#pragma once

#include <QString>

// The navigator's screen ids, as "changeNavigatorScreen" carries them in `toScreen`.
// "datamangerScreen" is spelled so on purpose: other parts send it that way.
namespace ScreenId
{
inline const QString mainMenu = QStringLiteral("mainMenu");
inline const QString panoramaScreen = QStringLiteral("panoramaScreen");
inline const QString flatviewScreen = QStringLiteral("flatviewScreen");
inline const QString settingsScreen = QStringLiteral("settingsScreen");
inline const QString scanSettingsScreen = QStringLiteral("scanSettingsScreen");
inline const QString bugreportScreen = QStringLiteral("bugreportScreen");
inline const QString datamangerScreen = QStringLiteral("datamangerScreen");
inline const QString helpScreen = QStringLiteral("helpScreen");
inline const QString imprintScreen = QStringLiteral("imprintScreen");
} // namespace ScreenId
