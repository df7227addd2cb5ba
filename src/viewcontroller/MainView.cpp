/*
 * Builds the app's main view and then steers which screen it shows. Nothing is built until the bus
 * reports that the image package has loaded; builtMainView() then sets up styles, navigator, lock
 * screen, drawers and status bar, in an order in which later steps use what earlier ones made or
 * put into the shared configuration. After that the view answers two kinds of bus event: requests
 * for a screen, which also update the left drawer's marks, and a lost connection or running scan,
 * which leads back to the main menu.
 */
#include "viewcontroller/MainView.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/Theme.h"
#include "loader/IconAtlas.h"
#include "platform/AppSettings.h"
#include "screens/SlideMenu.h"
#include "screens/SlideMenuDown.h"
#include "screens/SlideMenuRight.h"
#include "viewcontroller/LockScreen.h"
#include "viewcontroller/NamedStyles.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QDebug>
#include <QFontDatabase>
#include <QtMath>

namespace
{
DynamicConfig *config()
{
    return DynamicConfig::instance();
}

QVariant objectValue(QObject *object)
{
    // Stored as a plain QObject pointer whatever the class, so whoever reads the value has to cast
    // it back.
    return QVariant::fromValue(object);
}
} // namespace

MainView::MainView(QQuickItem *parent) : QQuickItem(parent)
{
    registerFonts();
    // Made straight into the stage, the base class saw the window before this class existed.
    if (window())
        listenForAtlas();
}

void MainView::listenForAtlas()
{
    // Both the constructor and itemChange() may call this; the flag lets just the first call
    // register. It is not reset after the build, so moving the view to another window does not
    // register again.
    if (std::exchange(_listening, true))
        return;
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::IMAGE_PACKAGE_LOAD_COMPLETE, this,
                                                        &MainView::imagePackageLoadComplete_Handler);
}

MainView::~MainView()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

void MainView::registerFonts()
{
    // A static local runs its initializer once per process, however many views are made. A font
    // that fails to load gives a warning and the remaining ones are still tried.
    static const bool done = [] {
        for (const QString &file : {Roboto_REGULAR, Roboto_Light, Roboto_BOLD}) {
            if (QFontDatabase::addApplicationFont(file) < 0)
                qWarning() << "qv: cannot load font" << file;
        }
        // The native editors' "Helvetica" is not on every desktop: it is drawn with the app's own face.
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Roboto"));
        return true;
    }();
    Q_UNUSED(done);
}

Skin MainView::getBoxWithBorder(double ww, double hh, QColor plainColor, QColor borderColor,
                                double borderThickness)
{
    return Skin::boxWithBorder(ww, hh, plainColor, borderColor, borderThickness);
}

TextEditorSettings MainView::globalTextEditorFactory()
{
    const double scale = config()->number(QStringLiteral("scale"));
    // fromRgb() ignores the alpha byte, so the colour is opaque although the number has none. The
    // font size is rounded to whole units: a scale of 0.75 gives 28.5 and so 29.
    return TextEditorSettings{false,
                              false,
                              false,
                              QColor::fromRgb(0xB8B8B8u),
                              QStringLiteral("Helvetica"),
                              static_cast<int>(qRound(38 * scale))};
}

TextEditorSettings MainView::globalTextEditorFactoryMultiline()
{
    // Starts from the single-line settings, so a change of colour or font there reaches both kinds
    // of editor.
    TextEditorSettings editor = globalTextEditorFactory();
    editor.multiline = true;
    return editor;
}

QVariant MainView::getTextureByName(const QString &str) const
{
    // The package's own order of ids, not the registry's copy of them.
    const auto *atlas = qobject_cast<IconAtlas *>(_imageDataPackage.data());
    // Also the case before builtMainView() has fetched the package: the result is an invalid
    // QVariant, the same as for a name without a match.
    if (!atlas)
        return QVariant();
    const QStringList ids = atlas->textureIds();
    for (const QString &id : ids) {
        // A partial, case-sensitive match, and the first in the atlas's order wins: "arrow" finds
        // "arrow-left" if that is listed before "arrow". An empty name matches the first id.
        if (id.contains(str))
            return atlas->textureById(id);
    }
    return QVariant();
}

void MainView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The window is null when the item leaves a scene, which is no reason to listen.
    if (change == ItemSceneChange && value.window)
        listenForAtlas();
}

void MainView::imagePackageLoadComplete_Handler(GlobalEvent &)
{
    GlobalEventDispatcher::instance()->removeEventListener(GlobalEvent::IMAGE_PACKAGE_LOAD_COMPLETE, this,
                                                           &MainView::imagePackageLoadComplete_Handler);
    builtMainView();
}

void MainView::builtMainView()
{
    if (_built)
        return;
    // Set before the work starts, so a second call during the build returns at once instead of
    // making a second set of drawers.
    _built = true;
    auto *bus = GlobalEventDispatcher::instance();
    const double scale = config()->number(QStringLiteral("scale"));
    const double stageWidth = config()->number(QStringLiteral("StageWidth"));
    const double stageHeight = config()->number(QStringLiteral("StageHeight"));

    // 1. the atlas (the styles look their textures up by name whenever they are applied)
    _imageDataPackage = config()->object(QStringLiteral("imageDataPackage"));

    // 2. the theme with the named styles
    Theme::instance()->clear();
    NamedStyles::registerAll(*Theme::instance());

    // 3. the left drawer's width
    const bool tablet = AppSettings::current().device == AppSettings::DeviceKind::Tablet;
    // For a stage 1000 wide the drawer takes 500 on a tablet and 800 otherwise. Both drawers read
    // this value, the right one for its buttons, so it must be there before step 13 initializes
    // them.
    config()->setValue(QStringLiteral("slideWidth"), stageWidth * (tablet ? 1.0 / 2.0 : 4.0 / 5.0));

    // 4. the locale package
    _localePackage = config()->object(QStringLiteral("localePackage"));

    // 5. the navigator and its transition
    _navigator = new ScreenNavigatorWithHistory;
    _navigator->setSize(QSizeF(stageWidth, stageHeight));
    _navigator->transition().duration = 0.7;
    _navigator->transition().delay = 0.4;
    // The left drawer is made further down, which is fine because the member is read when the
    // signal comes. Resetting the flag here makes one waiting request update the marks once.
    connect(_navigator, &ScreenNavigator::transitionStart, this, [this] {
        if (std::exchange(_marksWaitForScreen, false))
            _sliderMenu->setToScreen();
    });

    // 6. the lock screen
    _lockScreen = new LockScreen;
    // Leaves the header band free: with a stage height of 1600 and a scale of 0.5, the cover
    // starts at 50 and is 1550 high.
    _lockScreen->setSize(QSizeF(stageWidth, stageHeight - 100 * scale));
    _lockScreen->setY(100 * scale);
    _lockScreen->setOpacity(0.1);
    _lockScreen->setVisible(false);

    // 7. the drawers and the status bar
    _sliderMenu = createLeftDrawer();
    // The drawers come after the navigator and the lock screen because their constructors take
    // those pointers.
    _sliderMenuRight = createRightDrawer();
    _sliderMenuDown = new SlideMenuDown(_navigator, 0, true);

    // 8.
    config()->setValue(QStringLiteral("slideDown"), objectValue(_sliderMenuDown));
    config()->setValue(QStringLiteral("slideRight"), objectValue(_sliderMenuRight));
    config()->setValue(QStringLiteral("slideLeft"), objectValue(_sliderMenu));

    // 9. sizes and places; the status bar's are unscaled pixels
    _sliderMenuDown->setSize(QSizeF(stageWidth, SlideMenuDown::HEIGHT));
    _sliderMenuDown->setY(SlideMenuDown::PARKED_Y);
    // No height here: the drawer takes it from the navigator when it is initialized.
    _sliderMenuRight->setWidth(150 * scale);
    _sliderMenu->setHeight(stageHeight);
    // The left drawer reads its width in initialize() for its parking place and its buttons, so
    // the size has to be set before it joins in step 13.
    _sliderMenu->setWidth(config()->number(QStringLiteral("slideWidth")));
    _sliderMenu->setX(-_sliderMenu->width());
    _sliderMenuRight->setX(stageWidth);

    // 10.
    bus->addEventListener(GlobalEvent::CHANGE_NAVIGATOR_SCREEN, this,
                          &MainView::changeNavigatorScreen_Handler);
    // 11.
    registerScreens();
    // 12.
    bus->addEventListener(GlobalEvent::SOCKET_CONNECTION_FALSE, this, &MainView::connectionLost_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_UPDATE_SCAN_RUNNING, this, &MainView::connectionLost_Handler);

    // 13. bottom to top; the drawers build their content as they join
    addChild(this, _navigator);
    // The drawers lie above the lock screen, so their buttons can still be tapped while it covers
    // the screens below.
    for (KitControl *layer :
         std::initializer_list<KitControl *>{_lockScreen, _sliderMenu, _sliderMenuRight, _sliderMenuDown}) {
        addChild(this, layer);
        layer->ensureInitialized();
    }

    // 14.
    KitTime::delayedCall(0.4, this, [this] { showFirstView(); });
    // 15.
    config()->setValue(QStringLiteral("navigator"), objectValue(_navigator));
}

SlideMenu *MainView::createLeftDrawer()
{
    // The navigator is passed twice, once as the view to push aside and once as the one that is
    // asked to show screens.
    return new SlideMenu(_navigator, 3, true, _navigator, _lockScreen);
}

SlideMenuRight *MainView::createRightDrawer()
{
    auto *drawer = new SlideMenuRight(_navigator, 2, true, _navigator);
    drawer->setBubbleTools(_bubbleTools);
    return drawer;
}

void MainView::registerScreens()
{
    const QVariant left = objectValue(_sliderMenu);
    const QVariant down = objectValue(_sliderMenuDown);
    const QVariant right = objectValue(_sliderMenuRight);
    const QVariantMap common{{QStringLiteral("optionsData"), left}, {QStringLiteral("slideDown"), down}};
    for (const ScreenDeclaration &screen : ScreenCatalog::all()) {
        // Each screen starts from its own copy of the common properties, so the tool drawer's
        // entries do not leak into screens that did not ask for them. The drawers must exist by
        // now, as their pointers are stored here.
        QVariantMap properties = common;
        if (screen.has(ScreenDeclaration::GetsToolDrawer)) {
            properties.insert(QStringLiteral("slideRight"), right);
            properties.insert(QStringLiteral("bubbleTools"), objectValue(_bubbleTools.data()));
        }
        _navigator->addScreen(screen.id, {screen.create, properties});
    }
}

void MainView::showFirstView()
{
    // Serves as the start screen and also as the place to return to after a lost connection.
    _navigator->showScreen(ScreenId::mainMenu);
}

void MainView::changeNavigatorScreen_Handler(GlobalEvent &event)
{
    const QString id = event.value(BusRequests::TO_SCREEN).toString();
    _navigator->showScreen(id);
    // Asked for during a slide, the screen comes only when that slide has ended: the marks wait for it.
    if (_navigator->activeScreenID() == id)
        _sliderMenu->setToScreen();
    else
        _marksWaitForScreen = true;
}

void MainView::connectionLost_Handler(GlobalEvent &)
{
    // Screens in this list may stay open without a scanner. The test is made when the event comes,
    // not when the 0.2 s are over.
    if (_ableArray.contains(_navigator->activeScreenID()))
        return;
    KitTime::delayedCall(0.2, this, [this] { showFirstView(); });
}
