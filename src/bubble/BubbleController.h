#pragma once

#include "bubble/AreaZoomTool.h"
#include "bubble/BubblePointer.h"
#include "bubble/BubbleToolContext.h"
#include "bubble/BubbleTools.h"
#include "bubble/DistanceTool.h"
#include "bubble/MarkTool.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

class BubbleScene;
class GlobalEvent;
class PictureLoader;
class QQmlEngine;

// The bubble view: the hidden 3D view under the 2D UI, the picture on its sphere, the camera that the
// operator drags, and the tools that a tap on the sphere serves. The app makes it with its window and
// runs its frame step; "panoramaShow" and "panoramaHide" build and tear down the sphere.
class BubbleController : public BubbleTools
{
    Q_OBJECT
public:
    explicit BubbleController(QQuickWindow *window, QObject *parent = nullptr);
    ~BubbleController() override;

    // Once, on the GPU context: the hidden 3D view below whatever the window's content gets later.
    void init3DView(QQmlEngine *engine, int maxTextureSide);
    // From the start-up gate's set-up on.
    void listenForPanorama();
    // Each frame of the app's frame loop.
    void frameStep();

    QQuickItem *view3D() const { return _view3D; }
    BubbleScene *sceneView() const { return _sceneView; }
    bool isPanoramaShown() const { return showPanorama; }
    const QString &currentTool() const { return currentBtn; }
    bool isPointPending() const { return btnLock; }
    const QList<HotspotEntry> &hotspots() const { return _distance.hotspots(); }
    const QList<AreaEntry> &areaCorners() const { return _area.areaCorners(); }
    const QList<LabelEntry> &labels() const { return _mark.labels(); }

    void panoramaOrder_Handler(const QString &order) override;
    void undoClick_Handler() override;

private:
    void keepFocusOutOfView3D();
    void showPanorama_Handler(GlobalEvent &event);
    void completeHandler();
    void initMaterials();
    void initObjects();
    void hidePanorama_Handler(GlobalEvent &event);
    void animateCamera(double zoom);
    void chooseTool(const QString &order);
    void listenForTools(bool listen);
    void panoramaPoint_Handler(GlobalEvent &event);
    void panoramaLabel_Handler(GlobalEvent &event);
    void dialogInputClose_Handler(GlobalEvent &event);
    // A release over the sphere: the tap test, then the current tool.
    void touchObject_Handler(QPointF pointer);

    QPointer<QQuickWindow> _window;
    QPointer<QQuickItem> _view3D;
    BubbleScene *_sceneView = nullptr;
    PictureLoader *preloader = nullptr;
    int _maxTextureSide = 4096;
    bool showPanorama = false;
    QString currentBtn = QStringLiteral("Move");
    bool btnLock = false;

    BubbleToolContext _context;
    DistanceTool _distance{_context};
    MarkTool _mark{_context};
    AreaZoomTool _area{_context};
    QPointer<BubblePointer> _pointer;
};
