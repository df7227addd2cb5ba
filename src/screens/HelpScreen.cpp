/*
 * Shows the scanner's help pages in a native web view that is created after the slide-in and
 * destroyed before the slide-out. openWebView() places the view, limits it to the scanner's server
 * and then loads the model's index page. Because the view does not move with the scene, the touch
 * and menu handlers let the frame act first and then call placeView() to follow the header or the
 * drawer.
 */
#include "screens/HelpScreen.h"

#include "config/DynamicConfig.h"
#include "kit/Button.h"
#include "kit/Drawer.h"
#include "kit/ScreenHeader.h"
#include "locale/LocaleText.h"
#include "network/WIFIObj.h"
#include "platform/AppSettings.h"
#include "platform/EmbeddedWebView.h"
#include "screens/HelpPageAddress.h"

#include <QDesktopServices>

namespace
{
double registryNumber(const char *name)
{
    return DynamicConfig::instance()->number(QString::fromLatin1(name));
}
} // namespace

HelpScreen::HelpScreen(QQuickItem *parent) : ScreenFrame(parent)
{
    // The view follows the drawer itself; there is no content to freeze or thaw.
    _variant.thawOnClose = false;
    _variant.freezeOnOpen = false;
}

HelpScreen::~HelpScreen() = default;

// With a scale of 0.5, no header offset, an ios7Fix of 0 and a stage 1000 high, the view starts at
// 50 and is 950 high.
QRectF HelpScreen::viewRect(double x, double headerOffset)
{
    const double scale = registryNumber("scale");
    const double top = 100 * scale + headerOffset;
    return QRectF(x, top + registryNumber("ios7Fix"), registryNumber("StageWidth"),
                  registryNumber("StageHeight") - top);
}

void HelpScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_HELP")));
    _backButton = new Button;
    _backButton->addStyleName(QStringLiteral("back-right-button"));
    connect(_backButton, &Button::triggered, this, &HelpScreen::backButton_triggeredHandler);
    header()->setRightItems({_backButton});
}

void HelpScreen::owner_transitionCompleteHandler()
{
    ScreenFrame::owner_transitionCompleteHandler();
    openWebView();
}

void HelpScreen::owner_transitionStartHandler()
{
    ScreenFrame::owner_transitionStartHandler();
    closeWebView();
}

void HelpScreen::dispose()
{
    closeWebView();
    ScreenFrame::dispose();
}

void HelpScreen::openWebView()
{
    // There may be no web view to create; the screen then stays without one, and the other methods
    // check for that.
    _webView = EmbeddedWebView::create();
    if (!_webView)
        return;
    placeView(0, 0);
    _webView->attach();

    auto *wifi = qobject_cast<WIFIObj *>(DynamicConfig::instance()->object(QStringLiteral("wifiConnector")));
    // Server and port are read once and copied into the filter, so they hold until the view is
    // opened again. Without a connector the server is empty and the filter refuses every address.
    const QString server = wifi ? wifi->server : QString();
    const quint16 port = AppSettings::current().httpPort;
    // Only the scanner's own help pages: the view is no browser.
    _webView->setNavigationFilter(
        [server, port](const QUrl &url) { return HelpPageAddress::isOnServer(url, server, port); });
    // The pages are made for a screen of layout factor 0.5.
    _webView->setZoomFactor(2 * registryNumber("scale"));
    connect(_webView.get(), &EmbeddedWebView::loadFailed, this,
            [this] { _webView->showMessage(localeText(QStringLiteral("MSG_HELP_UNAVAILABLE"))); });
    connect(_webView.get(), &EmbeddedWebView::navigationRefused, this, [](const QUrl &url) {
        // A web page elsewhere opens in the desktop's browser, which shows where it leads.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });
    // Loading comes last, when the filter and both connections are in place, so the first page
    // passes through them too.
    const QUrl page =
        HelpPageAddress::indexPage(server, port, DynamicConfig::instance()->scannerData().info.typ);
    // Before the scanner has told its type there is no page to ask for: the view stays blank.
    if (page.isValid())
        _webView->load(page);
}

void HelpScreen::closeWebView()
{
    // Called by both the slide-out and dispose(); the second call finds nothing left to destroy.
    _webView.reset();
}

void HelpScreen::placeView(double x, double headerOffset)
{
    if (_webView)
        _webView->setRect(viewRect(x, headerOffset));
}

void HelpScreen::onTouch(TouchQuad::Phase phase, QPointF scenePosition)
{
    ScreenFrame::onTouch(phase, scenePosition);
    // During a drag the view copies the header's current position. On release it goes straight to
    // one of the two resting offsets, kPullMax from kPullSnap upwards and 0 below it.
    if (phase == TouchQuad::Phase::Moved)
        placeView(0, header()->y());
    else if (phase == TouchQuad::Phase::Ended)
        placeView(0, pullValue(scenePosition) >= kPullSnap ? kPullMax : 0);
}

void HelpScreen::menuButton_triggeredHandler()
{
    // Read before the frame handles the tap, which changes the drawer's state: a drawer that was
    // open sends the view back to 0, a closed one moves it right by slideWidth.
    const bool wasOpen = optionsData() && optionsData()->isOpen();
    ScreenFrame::menuButton_triggeredHandler();
    if (optionsData())
        placeView(wasOpen ? 0 : registryNumber("slideWidth"), 0);
}

void HelpScreen::onMenuButton()
{
    menuButton_triggeredHandler();
}

void HelpScreen::menuClick_Handler(GlobalEvent &event)
{
    ScreenFrame::menuClick_Handler(event);
    placeView(0, 0);
}

void HelpScreen::backButton_triggeredHandler()
{
    // Steps back through the pages visited in the view, not to another screen; on the first page
    // the button does nothing.
    if (_webView && _webView->canGoBack())
        _webView->goBack();
}
