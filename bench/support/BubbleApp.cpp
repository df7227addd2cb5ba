/*
 * Starts the whole app inside the benchmark's process and drives its panorama view with global
 * events, running the event loop until the effect can be seen. show() and hide() need the built
 * app that start() returns.
 */
#include "BubbleApp.h"

#include "EventWait.h"
#include "app/main.h"
#include "bubble/BubbleController.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/KitTime.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopPlatform.h"
#include "viewcontroller/MainView.h"

#include <QQuickItem>
#include <QTcpServer>
#include <QUrl>

std::unique_ptr<qv::main> BubbleApp::start(const QSize &window)
{
    {
        // The system picks a free port, and the listener closes at the end of this block, before
        // the app is built.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        AppSettings::current().scannerHost = QStringLiteral("127.0.0.1");
        AppSettings::current().commandPort = closed.serverPort();
    }
    AppSettings::current().window = window;
    installDesktopPlatform();
    KitTime::setFactor(1e-3);
    // Built last, after the settings, platform and time factor are in place.
    auto app = std::make_unique<qv::main>();
    if (!waitFor([&app] { return app->isSetUp() && app->rootView() && app->rootView()->isBuilt(); }))
        app.reset();
    return app;
}

bool BubbleApp::show(qv::main &app, const QString &file)
{
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::PANORAMA_SHOW,
        QVariantMap{{QStringLiteral("source"), QUrl::fromLocalFile(file).toString()}});
    return waitFor([&app] { return app.bubble()->isPanoramaShown(); });
}

void BubbleApp::hide(qv::main &app)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::PANORAMA_HIDE);
    waitFor([&app] { return !app.bubble()->view3D()->isVisible(); });
}
