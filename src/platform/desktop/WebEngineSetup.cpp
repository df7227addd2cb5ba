#include "platform/desktop/WebEngineSetup.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QtWebView>

#include <unistd.h>

void WebEngineSetup::beforeApplication()
{
    // The engine's sandbox refuses to start as root (CI and container runs); only this process and the
    // engine's helpers, which inherit its environment, run without it.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QtWebView::initialize();
}
