/*
 * Shows the preview picture of one scan in the bubble view, either the scanner's last scan or one
 * already described in the shared scanner model. Once the screen has slid in, it registers its bus
 * listeners and then starts the work. A last-scan reply leads to a download, and the end of the
 * download leads to PANORAMA_SHOW or a toast. The start of the next slide hides the picture and
 * removes both bus listeners, so the chain can stop at any step.
 */
#include "screens/PanoramaScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/ScreenHeader.h"
#include "locale/LocaleText.h"
#include "screens/PreviewDownload.h"
#include "screens/SlideMenuRight.h"

namespace
{
GlobalEventDispatcher *bus()
{
    return GlobalEventDispatcher::instance();
}

ScannerData &scannerData()
{
    return DynamicConfig::instance()->scannerData();
}
} // namespace

PanoramaScreen::PanoramaScreen(QQuickItem *parent) : ScreenFrame(parent) {}

void PanoramaScreen::setSlideRight(QObject *drawer)
{
    // The cast gives null for a null or foreign object, which leaves the screen without a drawer.
    // The member is a QPointer, so it also turns null by itself when the drawer is deleted.
    _slideRight = qobject_cast<SlideMenuRight *>(drawer);
    if (_slideRight)
        _slideRight->resetButton();
}

void PanoramaScreen::setBubbleTools(QObject *tools)
{
    _bubbleTools = qobject_cast<BubbleTools *>(tools);
}

SlideMenuRight *PanoramaScreen::slideRight() const
{
    return _slideRight;
}

QObject *PanoramaScreen::slideRightObject() const
{
    return _slideRight.data();
}

void PanoramaScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_VIEW360")));

    _undoButton = new Button;
    _undoButton->addStyleName(QStringLiteral("slide-menu-right-undo-button"));
    connect(_undoButton, &Button::triggered, this, &PanoramaScreen::menuRightUndoButton_triggeredHandler);
    _toolButton = new Button;
    _toolButton->addStyleName(QStringLiteral("slide-menu-right-button"));
    connect(_toolButton, &Button::triggered, this, &PanoramaScreen::menuRightButton_triggeredHandler);
    header()->setRightItems({_undoButton, _toolButton});
    // Stays hidden until the bubble tools emit undoVisible(true).
    _undoButton->setVisible(false);
    // No content: the bubble view, drawn below the 2D UI, fills the screen under the header.
}

void PanoramaScreen::owner_transitionCompleteHandler()
{
    ScreenFrame::owner_transitionCompleteHandler();
    // The listeners must be in place before insertElements() at the end, because that call starts
    // the work whose replies they receive.
    bus()->addEventListener(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE, this,
                            &PanoramaScreen::downloadComplete_Handler);
    // This connection is not undone when the screen leaves, so Qt::UniqueConnection keeps a
    // repeated slide-in from calling the handler twice per signal.
    if (_bubbleTools)
        connect(_bubbleTools, &BubbleTools::undoVisible, this, &PanoramaScreen::undoVisible_Handler,
                Qt::UniqueConnection);
    bus()->addEventListener(GlobalEvent::SCANNER_LAST_SCAN, this, &PanoramaScreen::lastScan_Handler);
    insertElements();
}

void PanoramaScreen::insertElements()
{
    const ScannerData &data = scannerData();
    // With lastScan set, the path is still unknown and arrives through lastScan_Handler. Otherwise
    // the model already holds drive, folder and name, and the download starts without the error
    // check.
    if (data.lastScan)
        BusRequests::sendOrderSequence(QStringList{QStringLiteral("getScanResult")});
    else
        startDownload(data.drive, data.picUrl, data.picLabel);
}

void PanoramaScreen::lastScan_Handler(GlobalEvent &event)
{
    const auto result = event.data().value<ScanresultRecord>();
    // With ERROR_LIMIT 2, a scan with 2 errors is still downloaded and one with 3 ends here. The
    // refusal has already been toasted by then.
    if (!PreviewDownload::admitLastScan(result, ERROR_LIMIT))
        return;
    ScannerData &data = scannerData();
    data.picUrl = result.path;
    data.picLabel = result.scan;
    startDownload(result.drive, result.path, result.scan);
}

void PanoramaScreen::startDownload(const QString &drive, const QString &path, const QString &scan)
{
    PreviewDownload::start(drive, path, scan, PreviewDownload::PNG_BESIDE_SCAN);
}

void PanoramaScreen::downloadComplete_Handler(GlobalEvent &)
{
    // The event's own data is not used: the outcome is read from the FTP result in the scanner
    // model.
    if (PreviewDownload::succeeded())
        bus()->dispatchEvent(GlobalEvent::PANORAMA_SHOW,
                             QVariantMap{{QStringLiteral("source"), PreviewDownload::localSource()}});
    else
        PreviewDownload::toastNoPicture();
}

void PanoramaScreen::undoVisible_Handler(bool visible)
{
    if (_undoButton)
        _undoButton->setVisible(visible);
}

void PanoramaScreen::menuClick_Handler(GlobalEvent &)
{
    // No content to restore.
}

void PanoramaScreen::owner_transitionStartHandler()
{
    ScreenFrame::owner_transitionStartHandler();
    bus()->dispatchEvent(GlobalEvent::PANORAMA_HIDE);
    // A result that comes later belongs to a screen that is leaving: it shows nothing.
    bus()->removeEventListener(GlobalEvent::SCANNER_LAST_SCAN, this, &PanoramaScreen::lastScan_Handler);
    bus()->removeEventListener(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE, this,
                               &PanoramaScreen::downloadComplete_Handler);
}

void PanoramaScreen::menuRightButton_triggeredHandler()
{
    toggleDrawer(_slideRight);
}

void PanoramaScreen::menuRightUndoButton_triggeredHandler()
{
    if (_bubbleTools)
        _bubbleTools->undoClick_Handler();
}
