#include "platform/desktop/WebEngineSetup.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <unistd.h>

void WebEngineSetup::beforeApplication()
{
    // The engine's sandbox refuses to start as root (CI and container runs); only this process and the
    // engine's helpers, which inherit its environment, run without it.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web view shares OpenGL with the window. Nothing more: the engine itself loads when the help
    // screen makes its first web view, not before the first screen (it would cost the start a quarter
    // of a second and 80 MiB).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}
