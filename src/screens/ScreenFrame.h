#pragma once

#include "kit/Drawer.h"
#include "kit/Screen.h"
#include "kit/ScrollContainer.h"
#include "kit/TouchQuad.h"

#include <QList>
#include <QPointer>

class Button;
class GlobalEvent;
class ScreenHeader;

// The frame every screen shares: header with title, the drawer button ("slide-menu-button") and the
// pull-down handle; dragging the header (or the handle) pulls the status bar down; the Menu and Back
// keys; "menuClick"; and the life cycle around the navigator's slides.
//
// Subclasses override initialize() (call ScreenFrame::initialize() first, then set the title and build
// the content), owner_transitionCompleteHandler() and owner_transitionStartHandler() (call the base first),
// and dispose() (call the base). The defaults are those of most screens; the home screen, the imprint and
// the others change them through `_variant` in their constructor or by overriding the handlers.
class ScreenFrame : public Screen
{
    Q_OBJECT
    Q_PROPERTY(QObject *optionsData READ optionsDataObject WRITE setOptionsData)
    Q_PROPERTY(QObject *slideDown READ slideDownObject WRITE setSlideDown)
public:
    explicit ScreenFrame(QQuickItem *parent = nullptr);
    ~ScreenFrame() override;

    Drawer *optionsData() const { return _optionsData; }
    QQuickItem *slideDown() const { return _slideDown; }
    void setOptionsData(QObject *drawer);
    void setSlideDown(QObject *statusBar);
    QObject *optionsDataObject() const;
    QObject *slideDownObject() const { return _slideDown; }

    ScreenHeader *header() const { return _header; }
    Button *menuButton() const { return _menuButton; }

    void initialize() override;
    void dispose() override;

    // Pull-down limits in unscaled pixels.
    static constexpr double kPullMin = 2;
    static constexpr double kPullMax = 50;
    static constexpr double kPullSnap = 45;
    static constexpr double kBarRest = -50;
    static constexpr double kBarOpenOffset = 10; // the parked bar's lowest pixels left in view
    // The content thaws this long after a drawer closes or a menu entry is clicked.
    static constexpr double kThawDelaySeconds = 0.4;

    virtual void onTouch(TouchQuad::Phase phase, QPointF scenePosition);
    virtual void menuButton_triggeredHandler();
    virtual void onMenuButton();
    virtual void onBackButton();
    virtual void menuClick_Handler(GlobalEvent &event);

    // Freezing of the parts named with addFlatPart (drawn from a cached snapshot while the drawer is open).
    virtual void flatAll();
    virtual void unflatAll();

protected:
    struct Variant {
        bool subscribesMenuClick = true; // every screen but the home screen
        bool thawAtOnceOnClose = false;  // home screen: thaw before hide
        bool thawOnClose = true;         // help and imprint screens thaw elsewhere
        bool openAtOnce = false;         // home screen: show without the 0.01 s delay
        bool freezeOnOpen = true;        // the help screen freezes nothing here
    };
    Variant _variant;

    virtual void owner_transitionCompleteHandler();
    virtual void owner_transitionStartHandler();

    void addFlatPart(QQuickItem *part) { _flatParts.append(part); }
    // A screen that scrolls names its container: the began phase of a header drag stops its scrolling and
    // the end of the snap starts it again.
    void setDragScrollContainer(ScrollContainer *container) { _dragScroll = container; }
    // A form's scroll container: below the header band (100 x scale), the rest of the stage, beneath
    // the header so that the header pulled down lies over it, and stopped by a header drag.
    ScrollContainer *addFormScrollContainer();

    // Header back to rest and status bar parked (0.2 s).
    void tweenHeaderHome();
    // Closes an open drawer; otherwise parks the header and the status bar and opens it.
    void toggleDrawer(Drawer *drawer);
    double pullValue(QPointF scenePosition) const;

private:
    void snap(bool pulledDown);

    QPointer<Drawer> _optionsData;
    QPointer<QQuickItem> _slideDown;
    ScreenHeader *_header = nullptr;
    Button *_menuButton = nullptr;
    QList<QPointer<QQuickItem>> _flatParts;
    QPointer<ScrollContainer> _dragScroll;
    QMetaObject::Connection _completeConnection;
    QMetaObject::Connection _startConnection;
};
