#pragma once

#include "bubble/BubbleTools.h"
#include "kit/ControlStyle.h"
#include "screens/ScreenCatalog.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

class GlobalEvent;
class LockScreen;
class ScreenNavigatorWithHistory;
class SlideMenu;
class SlideMenuDown;
class SlideMenuRight;

// The root of the 2D UI. Once the icon atlas is ready it builds the shell in one step: the named styles,
// the navigator with the declared screens, the lock screen, the three drawers and the status bar; it shows
// the home screen 0.4 s later, follows "changeNavigatorScreen", and returns home 0.2 s after a lost
// connection or a running scan unless the active screen may stay.
class MainView : public QQuickItem
{
    Q_OBJECT
public:
    static inline const QString Roboto_REGULAR = QStringLiteral(":/qv/fonts/Roboto-Regular.ttf");
    static inline const QString Roboto_Light = QStringLiteral(":/qv/fonts/Roboto-Light.ttf");
    static inline const QString Roboto_BOLD = QStringLiteral(":/qv/fonts/Roboto-Bold.ttf");

    explicit MainView(QQuickItem *parent = nullptr);
    ~MainView() override;

    // Makes the three faces available to all text (once per process).
    static void registerFonts();

    // Two filled rectangles: the border colour over ww x hh, the plain colour inset by the thickness.
    // Sizes and thickness are cut to whole numbers.
    static Skin getBoxWithBorder(double ww, double hh, QColor plainColor = QColor::fromRgb(0xFFFFFFu),
                                 QColor borderColor = QColor::fromRgb(0x000000u), double borderThickness = 1);
    static TextEditorSettings globalTextEditorFactory();
    static TextEditorSettings globalTextEditorFactoryMultiline();

    // The texture of the first atlas id that contains `str`; invalid when none does.
    QVariant getTextureByName(const QString &str) const;

    // The bubble view that the tool drawer and the bubble view's screen work; set before the build.
    void setBubbleTools(BubbleTools *tools) { _bubbleTools = tools; }

    bool isBuilt() const { return _built; }
    ScreenNavigatorWithHistory *navigator() const { return _navigator; }
    LockScreen *lockScreen() const { return _lockScreen; }
    SlideMenu *sliderMenu() const { return _sliderMenu; }
    SlideMenuRight *sliderMenuRight() const { return _sliderMenuRight; }
    SlideMenuDown *sliderMenuDown() const { return _sliderMenuDown; }

    // The screens a connection loss leaves in place.
    const QStringList _ableArray = ScreenCatalog::idsWith(ScreenDeclaration::StaysOnLostConnection);

    void builtMainView();
    void showFirstView();
    void imagePackageLoadComplete_Handler(GlobalEvent &event);
    void changeNavigatorScreen_Handler(GlobalEvent &event);
    void connectionLost_Handler(GlobalEvent &event);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void listenForAtlas();
    SlideMenu *createLeftDrawer();
    SlideMenuRight *createRightDrawer();
    void registerScreens();

    bool _listening = false;
    bool _built = false;
    bool _marksWaitForScreen = false;
    ScreenNavigatorWithHistory *_navigator = nullptr;
    LockScreen *_lockScreen = nullptr;
    SlideMenu *_sliderMenu = nullptr;
    SlideMenuRight *_sliderMenuRight = nullptr;
    SlideMenuDown *_sliderMenuDown = nullptr;
    QPointer<BubbleTools> _bubbleTools;
    QPointer<QObject> _imageDataPackage;
    QPointer<QObject> _localePackage;
};
