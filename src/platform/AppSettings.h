#pragma once

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Desktop settings of the app: what a phone or tablet would tell by itself (device kind, DPI, platform
// texts) and where the scanner is. Every option has an environment variable of the same meaning; the
// command line wins. Defaults play a 540 x 960 phone at 163 DPI talking to a scanner on the real ports.
struct AppSettingsParseResult;

struct AppSettings {
    enum class DeviceKind { Phone, Tablet };

    DeviceKind device = DeviceKind::Phone;
    int dpi = 163;
    QSize window = QSize(540, 960);
    QString manufacturer;     // empty: the desktop's own text
    QString osText;           // empty: the desktop's own text
    QString androidOsName;    // the Android device-information service's OS name
    QString androidOsVersion; // and version
    QString orientation = QStringLiteral("default");
    QString scannerHost; // empty: derived from the device's own address
    quint16 commandPort = 6100;
    quint16 ftpPort = 21;
    quint16 httpPort = 80;
    bool mailComposer = true;

    // The settings in force for this run (set once by the entry point; defaults until then).
    static AppSettings &current();

    static AppSettingsParseResult parse(const QStringList &arguments, const QProcessEnvironment &environment);
};

struct AppSettingsParseResult {
    std::optional<AppSettings> settings; // none: print `message` and stop
    QString message;
    bool isError = false; // false with no settings: --help was asked for
};
