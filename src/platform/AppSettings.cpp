/*
 * Builds the run's settings from the command line and the environment. One table, kOptions, feeds
 * both the help text and the loop in parse that looks up each option, checks its value and stores
 * it in a fresh AppSettings. The outcome is either complete settings or a message to print, never
 * settings with an error. parse does not touch the object behind current(), so the caller has to
 * store the result there itself.
 */
#include "platform/AppSettings.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace
{

struct OptionSpec {
    const char *name;
    const char *env;
    const char *valueName; // nullptr: a flag
    const char *help;
};

// Each name here is matched again as text in parse, so a new option needs both an entry and a
// branch there. Without the branch it would appear in the help and be accepted, yet change
// nothing.
const OptionSpec kOptions[] = {
    {"device", "QV_DEVICE", "phone|tablet", "Device kind to play (default: phone)."},
    {"dpi", "QV_DPI", "N", "Screen DPI (default: 163; 326 gives a layout factor of 1 on a phone)."},
    {"window", "QV_WINDOW", "WxH", "Window size in pixels (default: 540x960)."},
    {"manufacturer", "QV_MANUFACTURER", "TEXT",
     "Platform manufacturer text (\"Android Linux\" plays Android)."},
    {"os-text", "QV_OS_TEXT", "TEXT", "Platform OS text (e.g. \"iPhone OS 7.1.2\" plays iOS 7)."},
    {"android-os-name", "QV_ANDROID_OS_NAME", "TEXT", "OS name reported by an Android device."},
    {"android-os-version", "QV_ANDROID_OS_VERSION", "TEXT", "OS version reported by an Android device."},
    {"orientation", "QV_ORIENTATION", "NAME",
     "Device orientation: default, rotatedLeft, rotatedRight, upsideDown or unknown."},
    {"scanner-host", "QV_SCANNER_HOST", "HOST", "Scanner address (default: derived from the Wi-Fi address)."},
    {"command-port", "QV_COMMAND_PORT", "N", "Scanner command port (default: 6100)."},
    {"ftp-port", "QV_FTP_PORT", "N", "Scanner FTP control port (default: 21)."},
    {"http-port", "QV_HTTP_PORT", "N", "Scanner help-page port (default: 80)."},
    {"no-mail-composer", "QV_NO_MAIL_COMPOSER", nullptr, "Play a platform without a mail composer."},
};

// Gives no value for text that is not a whole number or lies outside 1 to 65535: "6100" gives
// 6100, while "0", "65536", "-1" and "" give none. The range is tested on the wider type, because
// after the cast 65536 would have become 0.
std::optional<quint16> parsePort(const QString &text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

const QStringList kOrientations = {"default", "rotatedLeft", "rotatedRight", "upsideDown", "unknown"};

} // namespace

// Created with the defaults on first use and returned by reference, so an assignment through it
// changes what every later caller reads.
AppSettings &AppSettings::current()
{
    static AppSettings settings;
    return settings;
}

// Expects the program name as the first argument, which Qt's parser skips.
AppSettingsParseResult AppSettings::parse(const QStringList &arguments,
                                          const QProcessEnvironment &environment)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Remote control for a terrestrial 3D laser scanner.\n"
                                                    "Every option can also be given as the environment "
                                                    "variable named in brackets.\n"
                                                    "Keys: Escape = Back, F1 = Menu; F5-F9 turn the device: "
                                                    "default, rotatedLeft, rotatedRight, upsideDown, "
                                                    "unknown (lying flat)."));
    const QCommandLineOption help = parser.addHelpOption();
    for (const auto &spec : kOptions) {
        const QString text =
            QStringLiteral("%1 [%2]").arg(QString::fromUtf8(spec.help), QString::fromLatin1(spec.env));
        if (spec.valueName)
            parser.addOption(QCommandLineOption(QString::fromLatin1(spec.name), text,
                                                QString::fromLatin1(spec.valueName)));
        else
            parser.addOption(QCommandLineOption(QString::fromLatin1(spec.name), text));
    }

    AppSettingsParseResult result;
    // QCommandLineParser::parse reports an error back, where process would print it and exit the
    // app itself. An unknown option is caught here, ahead of the help request.
    if (!parser.parse(arguments)) {
        result.message = parser.errorText() + QLatin1Char('\n') + parser.helpText();
        result.isError = true;
        return result;
    }
    // Tested before the stray arguments, so --help together with one still shows plain help and
    // leaves isError false.
    if (parser.isSet(help)) {
        result.message = parser.helpText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.message =
            QStringLiteral("Unexpected argument: %1\n").arg(parser.positionalArguments().first()) +
            parser.helpText();
        result.isError = true;
        return result;
    }

    // Looks at the command line first, then at the environment. A flag on the command line reads
    // as "1". A variable that is set but empty still counts as given, so an empty QV_DPI is
    // rejected and does not fall back to 163.
    auto value = [&](const OptionSpec &spec) -> std::optional<QString> {
        const QString name = QString::fromLatin1(spec.name);
        if (parser.isSet(name))
            return spec.valueName ? parser.value(name) : QStringLiteral("1");
        const QString env = QString::fromLatin1(spec.env);
        if (environment.contains(env))
            return environment.value(env);
        return std::nullopt;
    };
    // Fills in the outer result and returns a copy of it. Its settings are still unset at this
    // point, which tells the caller to stop.
    auto fail = [&](const QString &why) {
        result.message = why + QLatin1Char('\n') + parser.helpText();
        result.isError = true;
        return result;
    };

    // Starts from the defaults and is copied into the result only after the whole loop has passed,
    // so one bad value discards the values read before it.
    AppSettings s;
    for (const auto &spec : kOptions) {
        const auto v = value(spec);
        if (!v)
            continue;
        const QString name = QString::fromLatin1(spec.name);
        if (name == QLatin1String("device")) {
            if (*v == QLatin1String("phone"))
                s.device = DeviceKind::Phone;
            else if (*v == QLatin1String("tablet"))
                s.device = DeviceKind::Tablet;
            else
                return fail(QStringLiteral("--device takes phone or tablet, not \"%1\".").arg(*v));
        } else if (name == QLatin1String("dpi")) {
            bool ok = false;
            const int dpi = v->toInt(&ok);
            if (!ok || dpi <= 0)
                return fail(QStringLiteral("--dpi takes a positive whole number, not \"%1\".").arg(*v));
            s.dpi = dpi;
        } else if (name == QLatin1String("window")) {
            // Takes two to five digits on each side of a lowercase x: "540x960" gives 540 by 960,
            // while "9x960" and "540X960" fail. The digit limit also keeps both toInt calls within
            // range.
            static const QRegularExpression size(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
            const auto m = size.match(*v);
            if (!m.hasMatch())
                return fail(QStringLiteral("--window takes WIDTHxHEIGHT, not \"%1\".").arg(*v));
            s.window = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (name == QLatin1String("manufacturer")) {
            s.manufacturer = *v;
        } else if (name == QLatin1String("os-text")) {
            s.osText = *v;
        } else if (name == QLatin1String("android-os-name")) {
            s.androidOsName = *v;
        } else if (name == QLatin1String("android-os-version")) {
            s.androidOsVersion = *v;
        } else if (name == QLatin1String("orientation")) {
            if (!kOrientations.contains(*v))
                return fail(QStringLiteral("--orientation takes one of %1.").arg(kOrientations.join(", ")));
            s.orientation = *v;
        } else if (name == QLatin1String("scanner-host")) {
            // Trimmed, so a value of blanks only becomes empty and means the derived address.
            s.scannerHost = v->trimmed();
        } else if (name.endsWith(QLatin1String("-port"))) {
            const auto port = parsePort(*v);
            if (!port)
                return fail(QStringLiteral("--%1 takes a port from 1 to 65535, not \"%2\".").arg(name, *v));
            if (name == QLatin1String("command-port"))
                s.commandPort = *port;
            else if (name == QLatin1String("ftp-port"))
                s.ftpPort = *port;
            else
                s.httpPort = *port;
        } else if (name == QLatin1String("no-mail-composer")) {
            // Being given is enough: the value is not looked at, so the variable turns the
            // composer off whatever its text.
            s.mailComposer = false;
        }
    }
    result.settings = s;
    return result;
}
