#include "support/ui/AppUnderTest.h"

#include "ScannerSimulator.h"
#include "app/main.h"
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

void click(QQuickWindow *window, const QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

bool shot(QQuickWindow *window, const QString &name, int settleMs)
{
    QTest::qWait(settleMs);
    return window->grabWindow().save(QStringLiteral(QV_BUILD_DIR "/%1.png").arg(name));
}
} // namespace AppUnderTest
