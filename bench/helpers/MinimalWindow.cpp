// The start-up benchmark's reference: the least a Qt Quick app does to show a window, one Rectangle
// in a QQmlApplicationEngine window of the app's size, drawn the way the app draws (OpenGL).
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 540; height: 960; visible: true; color: "#DAE0E3"
            Rectangle { x: 20; y: 20; width: 200; height: 100; color: "#006AB3" }
        })");
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
