#pragma once

#include "kit/DoubleTap.h"
#include "kit/ImageView.h"
#include "kit/NodeTransform.h"
#include "screens/FlatviewRotation.h"
#include "screens/ScreenFrame.h"

#include <QPointer>

class GlobalEvent;
class ScrollContainer;

// "flatviewScreen": a scan's preview picture as a flat image. Two fingers zoom it about their midpoint,
// a drag moves it, a double tap puts it back, and it turns with the device (the window never turns).
// The picture comes by the preview road the bubble view takes: the last scan, or the scan picked in the
// data manager.
class FlatviewScreen : public ScreenFrame
{
    Q_OBJECT
public:
    static constexpr int ERROR_LIMIT = 1;
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double PICTURE_FADE_DELAY = 0.1;
    static constexpr double CONTAINER_FADE_DELAY = 0.7;
    static constexpr double RESET_SECONDS = 0.5;
    static constexpr double TURN_SECONDS = 0.5;

    explicit FlatviewScreen(QQuickItem *parent = nullptr);
    ~FlatviewScreen() override;

    void initialize() override;
    void dispose() override;

    void insertElements();
    void lastScan_Handler(GlobalEvent &event);
    void startDownload(const QString &drive, const QString &path, const QString &scan);
    void downloadComplete_Handler(GlobalEvent &event);
    void loader_completeHandler();
    void loader_errorHandler();
    void setPoint();
    void linkGesture();
    void onTapRecognized(double ratio, QPointF centre);
    void onTabChange(QPointF movement, bool began);
    void onDoubleTab();
    void rotation_Handler(GlobalEvent &event);

    ImageView *picture() const { return _picture; }
    QQuickItem *container() const { return _container; }
    NodeTransform *containerNode() const { return _containerNode; }
    double ratio() const { return _ratio; }
    QPointF oldPosi() const { return _oldPosi; }
    QString currentOrientation() const { return _orientation; }
    QString oldRotation() const { return _rotation.oldRotation(); }

protected:
    void owner_transitionCompleteHandler() override;
    void owner_transitionStartHandler() override;

private:
    static void toast(const QString &text);
    double stageWidth() const;
    double stageHeight() const;

    ScrollContainer *_content = nullptr;
    QPointer<ImageView> _picture;
    QPointer<QQuickItem> _container;
    QPointer<NodeTransform> _containerNode;
    QPointer<DoubleTap> _doubleTap;
    double _ratio = 0;
    QPointF _oldPosi;
    QString _orientation = QStringLiteral("unknown");
    FlatviewRotation _rotation;
};
