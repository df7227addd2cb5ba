#include "app/main.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/WebEngineSetup.h"

#include <QGuiApplication>
#include <QProcessEnvironment>

#include <cstdio>

int main(int argc, char **argv)
{
    // Options first, so that --help and a bad option answer without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const auto parsed = AppSettings::parse(arguments, QProcessEnvironment::systemEnvironment());
    if (!parsed.settings) {
        // Without an application object the parser cannot know the program's name.
        const QString message = QString(parsed.message).replace(QStringLiteral("<executable_name>"), "qv");
        std::fputs(qPrintable(message), parsed.isError ? stderr : stdout);
        return parsed.isError ? 2 : 0;
    }
    AppSettings::current() = *parsed.settings;

    // One window unit is one pixel: the layout factor comes from the device's DPI, not the desktop's.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    WebEngineSetup::beforeApplication();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qv"));

    installDesktopPlatform();
    qv::main entry;
    return app.exec();
}
