#pragma once

#include "app/StartupGate.h"
#include "bubble/BubbleAngles.h"
#include "bubble/BubbleToolEntries.h"
#include "bubble/BubbleTouch.h"
#include "bubble/SpherePicking.h"
#include "events/GlobalEvent.h"
#include "viewcontroller/MainView.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <atomic>

class BubbleScene;
class DialogModule;
class FrameClock;
class PictureLoader;
class Email;
class ImagePackageLoader;
class NetworkInformation;
class QQuickView;
class QQuickWindow;
class localeController;

namespace qv
{

// The app's entry class: creates the core services, waits at the start-up gate for the language
// bundles, the network module and the GPU context, then lays out and starts the 2D UI on the one
// window that the 3D bubble view shares, and runs the app's only frame loop.
class main : public QObject
{
    Q_OBJECT
public:
    // The platform (Device, dialogs, mail composer) must be installed before.
    explicit main(QObject *parent = nullptr);
    ~main() override;

    QQuickWindow *window() const;
    MainView *rootView() const { return _mainView; }
    QQuickItem *view3D() const { return _view3D; }
    BubbleScene *sceneView() const { return _sceneView; }
    bool isPanoramaShown() const { return showPanorama; }
    const QString &currentTool() const { return currentBtn; }
    bool isPointPending() const { return btnLock; }
    const QList<HotspotEntry> &hotspots() const { return hotspotArray; }
    const QList<AreaEntry> &areaCorners() const { return areaArray; }
    const QList<LabelEntry> &labels() const { return scanLabel; }
    bool isSetUp() const { return _setUp; }
    bool isActive() const { return _active; }

    // The shared surface's notice that its GPU context exists; tests call it to play that notice.
    void contextCreated_Handler();

protected:
    // Touches on the window reach the bubble view before the 2D UI takes them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadingComplete();
    void languagePackageLoadComplete_Handler(GlobalEvent &event);
    void networkDataComplete_Handler(GlobalEvent &event);
    void setUp();
    void frame_Handler();
    void pollOrientation();
    void orientationChanging_Handler(const QString &orientation);
    void deactivate_Handler();
    void activate_Handler();
    void startFrameLoop();
    void keepFocusOutOfView3D();
    bool isAndroid() const;

    // The bubble view.
    void init3DView();
    void showPanorama_Handler(GlobalEvent &event);
    void completeHandler();
    void initMaterials();
    void initObjects();
    void hidePanorama_Handler(GlobalEvent &event);
    void onMouseDown(QPointF pointer);
    void onMouseUp(QPointF pointer);
    void touchObject_Handler(QPointF pointer);
    void onEnterFrame();
    void panoramaOrder_Handler(GlobalEvent &event);
    void animateCamera(double zoom);

    // The bubble view's tools.
    void chooseTool(const QString &order);
    void addHotspots(const SpherePicking::Hit &hit);
    void sendCommandDistancePoint(const BubbleAngles::Angles &angles);
    void addAreaPoint(const SpherePicking::Hit &hit);
    void drawAreaRectangle();
    void confirmArea();
    void dropAreaCorners();
    void panoramaPoint_Handler(GlobalEvent &event);
    void createLineBetween(HotspotEntry &last, const HotspotEntry &previous);
    QObject *addSprite(const QString &text, const QVector3D &anchor);
    void dialogInputClose_Handler(GlobalEvent &event);
    void panoramaLabel_Handler(GlobalEvent &event);
    void setLabel(int index);
    QObject *addSpriteLabel(const QString &name, const QVector3D &anchor);
    void undoClick_Handler(GlobalEvent &event);
    void listenForTools(bool listen);
    void sendQvs(const QString &params);
    void removeFromScene(std::initializer_list<QObject *> objects);
    static double calculatePOSX(double azimuth, double elevation);
    static double calculatePOSY(double azimuth, double elevation);
    static QVector3D calculateCoordinates(double U, double V, double radius);
    static bool checkGerade(qsizetype count);
    static QString forceDigits(double value);
    void listenForTouches(bool listen);
    BubbleTouch::Surroundings touchSurroundings() const;

    StartupGate _gate;
    bool _setUp = false;
    bool _active = false;
    QString _lastOrientation = QStringLiteral("unknown");

    QQuickView *_window = nullptr;
    FrameClock *_frameClock = nullptr;
    QPointer<QQuickItem> _view3D;
    QPointer<MainView> _mainView;

    BubbleScene *_sceneView = nullptr;
    PictureLoader *preloader = nullptr;
    bool showPanorama = false;
    QString currentBtn = QStringLiteral("Move");
    bool btnLock = false;
    QList<HotspotEntry> hotspotArray;
    QList<AreaEntry> areaArray;
    QList<LabelEntry> scanLabel;
    bool _listsMade = false;
    bool _labelPending = false;
    BubbleTouch _touch;
    QPointF _pointer;
    double slideDownHeight = 0;
    bool _listeningForTouches = false;
    // Read on the render thread when the GPU context is made.
    std::atomic<int> _maxTextureSide{4096};

    DialogModule *_dialog = nullptr;
    Email *_email = nullptr;
    NetworkInformation *_network = nullptr;
    localeController *_locale = nullptr;
    ImagePackageLoader *_imageLoader = nullptr;
};

} // namespace qv
