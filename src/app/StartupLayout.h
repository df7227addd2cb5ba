#pragma once

#include <QString>

// The values the start-up derives from the device's facts, kept apart from the window so that every
// phone, tablet and platform case can be checked by itself.
namespace StartupLayout
{
inline const QString ANDROID_MANUFACTURER = QStringLiteral("Android Linux");

struct PlatformFacts {
    QString appRootDirName; // download folder below the documents folder, ending in "/"
    QString appMan;         // OS name the scan command reports
    QString appOS;          // OS version the scan command reports
};

PlatformFacts platformFacts(const QString &manufacturer, const QString &osText, const QString &androidOsName,
                            const QString &androidOsVersion, const QString &packageId);

// 40 when the 11th character of the OS text is "7" (iOS 7 draws the status bar over the app), else 0.
int ios7Fix(const QString &osText);

// The factor that turns design sizes into pixels: a 326-DPI phone or a 264-DPI tablet is 1.
double layoutScale(double dpi, double contentScaleFactor, bool isTablet);
} // namespace StartupLayout
