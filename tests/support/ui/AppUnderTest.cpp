/*
 * Drives the whole application from a test. pointAt() writes the simulator's address into the
 * global settings and must run before the app is made; the other functions then work on the
 * running app and its window. Those that wait do so in the event loop, so the app and a simulator
 * in the same thread keep working.
 */
#include "support/ui/AppUnderTest.h"

#include "ScannerSimulator.h"
#include "app/main.h"
#include "bubble/BubbleController.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "events/ScreenId.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopPlatform.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QtTest>

namespace AppUnderTest
{
void pointAt(const ScannerSimulator &sim, std::optional<QSize> window)
{
    AppSettings &settings = AppSettings::current();
    settings.scannerHost = QStringLiteral("127.0.0.1");
    settings.commandPort = sim.commandPort();
    settings.ftpPort = sim.ftpPort();
    settings.httpPort = sim.httpPort();
    // Without a size the current window setting stays untouched.
    if (window)
        settings.window = *window;
    installDesktopPlatform();
}

QQuickItem *activeScreen(const qv::main *app)
{
    return app && app->rootView() && app->rootView()->navigator()
               ? app->rootView()->navigator()->activeScreen()
               : nullptr;
}

QPoint centreOf(const QQuickItem *item)
{
    // Mapping to the scene includes the offsets of all parents: a 100 x 50 item whose corner lies
    // at (20, 10) in the scene gives (70, 35).
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void click(QQuickWindow *window, const QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
}

bool openBubbleView(const qv::main *app, int waitMs)
{
    // The point is set before the screen change, so that it cannot overwrite the answer that the
    // change leads to.
    ScannerData &data = DynamicConfig::instance()->scannerData();
    data.lastScan = true;
    // Not an answer: the labels request's answer clears it.
    data.qvs.point = QvsPoint{true, "not", "an", "answer"};
    BusRequests::changeNavigatorScreen(ScreenId::panoramaScreen);
    // The picture comes first and the cleared point second. Each wait has its own limit, so the
    // call can take up to twice waitMs.
    return QTest::qWaitFor([app] { return app->bubble()->isPanoramaShown(); }, waitMs) &&
           QTest::qWaitFor([&data] { return !data.qvs.point; }, waitMs);
}

bool shot(QQuickWindow *window, const QString &name, int settleMs)
{
    QTest::qWait(settleMs);
    // False when the picture could not be written.
    return window->grabWindow().save(QStringLiteral(QV_BUILD_DIR "/%1.png").arg(name));
}
} // namespace AppUnderTest
