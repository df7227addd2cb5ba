/*
 * Builds the report form in two steps and turns taps on its buttons into bus events. The frame,
 * title bar and report order come first; the rows and their listeners follow once the slide-in has
 * ended. A Send copies the texts, then either dispatches the mail event at once or orders a
 * download whose completion event dispatches it. A timer clears the rows after each Send, while a
 * failure event keeps or restores the texts, so both share the copies and the keep flag.
 */
#include "screens/BugReportScreen.h"

#include "buttons/CheckButton.h"
#include "buttons/InputActiveButton.h"
#include "buttons/SettingsRow.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/Drawer.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/Label.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollContainer.h"
#include "kit/SharedTextSize.h"
#include "kit/Tween.h"
#include "locale/LocaleText.h"
#include "network/DownloadPath.h"
#include "screens/BugReportRequest.h"
#include "screens/HeaderSettings.h"
#include "screens/SupportPhoneLink.h"

#include <QDesktopServices>
#include <QDir>

namespace
{
DynamicConfig *config()
{
    return DynamicConfig::instance();
}

double layoutScale()
{
    return config()->number(QStringLiteral("scale"));
}

double stageWidth()
{
    return config()->number(QStringLiteral("StageWidth"));
}

// Stores the address of the live model, not a copy, as an untyped pointer. Whoever reads the value
// must cast it back to the model's exact type.
void storeScannerData()
{
    config()->setValue(QStringLiteral("scannerData"),
                       QVariant::fromValue(static_cast<void *>(&config()->scannerData())));
}
} // namespace

BugReportScreen::BugReportScreen(QQuickItem *parent) : ScreenFrame(parent) {}

BugReportScreen::~BugReportScreen() = default;

void BugReportScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_BUGREPORT")));
    const double headerHeight = 100 * layoutScale();

    _content = new ScrollContainer;
    addChild(this, _content);
    _content->ensureInitialized();
    _content->setZ(-1); // the header, pulled down, lies over the form
    _content->setPosition(QPointF(0, headerHeight));
    // The form takes what the header leaves: with scale 2 and StageHeight 1920 it starts at 200
    // and is 1720 high.
    _content->setSize(QSizeF(stageWidth(), config()->number(QStringLiteral("StageHeight")) - headerHeight));

    _titleBar =
        addChild(_content->content(), createHeaderSettings(localeText(QStringLiteral("LABEL_BUG_TITLE"))));
    _content->updateContentHeight();

    // Ordered as the form opens, ahead of the download that a later Send may start.
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("getReport")});
}

void BugReportScreen::owner_transitionCompleteHandler()
{
    ScreenFrame::owner_transitionCompleteHandler();
    addBugReportContent();
}

// Needs the title bar from initialize(), since the rows start below it. A second call does
// nothing, otherwise the rows and the bus listeners would exist twice.
void BugReportScreen::addBugReportContent()
{
    if (_rows)
        return;
    const double s = layoutScale();
    const double gap = 20 * s;
    _rows = addChild(_content->content(), new QQuickItem);
    _rows->setY(_titleBar->height() + gap);
    _rows->setWidth(stageWidth());
    // Invisible until the fade at the end of this method brings the rows in.
    _rows->setOpacity(0);

    double y = 0;
    // Stacks items downwards and reads the height at once, so an item needs its final height
    // before it comes here. With a gap of 40, a row 100 high at 0 puts the next one at 140.
    const auto place = [&](QQuickItem *item) {
        addChild(_rows, item);
        item->setY(y);
        y += item->height() + gap;
    };

    _errorRow = new InputActiveButton;
    _errorRow->create(localeText(QStringLiteral("LABEL_BUG_ERROR")),
                      {localeText(QStringLiteral("LABEL_BUG_ERROR_NUMBER"))});
    place(_errorRow);
    _errorRow->updateALL(BugReportRequest::activeErrorCode(config()->scannerData()));

    _commentRow = new InputActiveButton;
    // The last argument follows the stage: with StageHeight 1920 and scale 2 it is 1920 / 3 - 80 =
    // 560.
    _commentRow->create(localeText(QStringLiteral("LABEL_BUG_COMMENT")),
                        {localeText(QStringLiteral("LABEL_BUG_YOUR_COMMENT"))},
                        config()->number(QStringLiteral("StageHeight")) / 3 - 40 * s);
    place(_commentRow);

    _logfileRow = new CheckButton;
    _logfileRow->create(localeText(QStringLiteral("LABEL_BUG_LOGFILE")));
    place(_logfileRow);
    // The connection events report only later changes, so the state at build time is read from the
    // model once.
    if (!config()->scannerData().active)
        _logfileRow->update(false);

    // Captions only: the text below them is no caption.
    SettingsRow::shareCaptions(_rows, *new SharedTextSize(this));

    _found = new Label;
    _found->addStyleName(QStringLiteral("settings-label-Element"));
    _found->ensureInitialized();
    _found->setWidth(stageWidth() - 10 * s);
    _found->setText(localeText(QStringLiteral("LABEL_BUG_FOUND")));
    place(_found);

    // makeButton() adds and positions the button itself, so `y` is advanced by hand here instead
    // of through place().
    _callButton =
        makeButton(localeText(QStringLiteral("LABEL_BUG_CALL_SUPPORT")), QStringLiteral("Phone_icon"), y);
    connect(_callButton, &Button::triggered, this,
            [this] { KitTime::delayedCall(TAP_DELAY_SECONDS, this, [this] { callPhone(); }); });
    y += _callButton->height() + gap;
    _sendButton =
        makeButton(localeText(QStringLiteral("LABEL_BUG_SEND_REPORT")), QStringLiteral("Mail_icon"), y);
    connect(_sendButton, &Button::triggered, this,
            [this] { KitTime::delayedCall(TAP_DELAY_SECONDS, this, [this] { sendReport(); }); });
    y += _sendButton->height() + gap;
    _rows->setHeight(y); // the last gap is the padding at the bottom
    _content->updateContentHeight();

    // Subscribed only now because the handlers use the rows without checking that they exist.
    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::SOCKET_CONNECTION_TRUE, this,
                          &BugReportScreen::socketConnectionTrue_Handler);
    bus->addEventListener(GlobalEvent::SOCKET_CONNECTION_FALSE, this,
                          &BugReportScreen::socketConnectionFalse_Handler);
    bus->addEventListener(GlobalEvent::SEND_EMAIL_FAILED, this, &BugReportScreen::sendEmailFailed_Handler);

    // The rows stay flattened for the whole fade and are thawed when it completes.
    addFlatPart(_rows);
    flatAll();
    Tween::Vars fade;
    fade.delay = FADE_DELAY_SECONDS;
    fade.onComplete = [this] { unflatAll(); };
    Tween::to(_rows, FADE_SECONDS, {{QStringLiteral("opacity"), 1.0}}, fade);
}

// Needs `_rows`, which becomes the button's parent. The style is applied by ensureInitialized()
// before label and icons are set, so that it does not replace them.
Button *BugReportScreen::makeButton(const QString &label, const QString &icon, double y)
{
    auto *button = new Button;
    button->addStyleName(QStringLiteral("bugreport-button"));
    addChild(_rows, button);
    button->ensureInitialized();
    button->setLabel(label);
    button->setIcon(ButtonState::Up, Skin::image(icon));
    // The configured number is read as a plain RGB value; fromRgb() ignores any alpha bits and
    // gives an opaque tint. The three states below share this one skin, and only Up keeps the
    // untinted icon.
    const Skin pressed =
        Skin::image(icon, QColor::fromRgb(QRgb(config()->number(QStringLiteral("activeColor")))));
    for (ButtonState state : {ButtonState::Down, ButtonState::Selected, ButtonState::SelectedDown})
        button->setIcon(state, pressed);
    button->setY(y);
    return button;
}

// The drawer's state is read before the base call, which may change it. A closed drawer means the
// form is frozen before it opens; an open one means the form thaws 0.4 s after the key, not at
// once.
void BugReportScreen::onMenuButton()
{
    // Unlike the other screens, the Menu key freezes and thaws this form as the drawer button does.
    const bool open = optionsData() && optionsData()->isOpen();
    if (!open)
        flatAll();
    ScreenFrame::onMenuButton();
    if (open)
        KitTime::delayedCall(0.4, this, [this] { unflatAll(); });
}

// The notice appears both when the text gives no valid link and when the system cannot open the
// link.
void BugReportScreen::callPhone()
{
    const QString number = localeText(QStringLiteral("LABEL_BUG_CALL_NUMBER"));
    const QUrl link = SupportPhoneLink::fromText(number);
    if (link.isValid() && QDesktopServices::openUrl(link))
        return;
    // The operator can still dial by hand.
    QString shown = number.trimmed();
    // The scheme is cut off for reading, in any letter case: "TEL: 123" is shown as "123".
    if (shown.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        shown = shown.mid(4).trimmed();
    showNotice(localeText(QStringLiteral("MSG_CALL_FAILED")) + QLatin1Char(' ') + shown);
}

void BugReportScreen::showNotice(const QString &text)
{
    MessageboxRecord notice;
    notice.typ = localeText(QStringLiteral("LABEL_BUGREPORT"));
    notice.msg = text;
    notice.buttons = {localeText(QStringLiteral("LABEL_BTN_OK"))};
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::DIALOG_SHOW_DIALOG,
        QVariantMap{{QStringLiteral("messagebox"), QVariant::fromValue(notice)}});
}

void BugReportScreen::sendReport()
{
    // Copied before anything is sent, because the rows are cleared after CLEAR_DELAY_SECONDS even
    // if the download is still running.
    _pendingError = _errorRow->text();
    _pendingComment = _commentRow->text();
    // Reset before the dispatch: a failure reported during it sets the flag again, and that must
    // not be overwritten.
    _keepTexts = false;
    // Without the report file the mail goes out at once with an empty path; with it,
    // downloadComplete_Handler() sends the mail.
    if (_logfileRow->isChecked())
        startDownload();
    else
        GlobalEventDispatcher::instance()->dispatchEvent(
            GlobalEvent::SEND_EMAIL, BugReportRequest::emailRequest(config()->scannerData(), QString(),
                                                                    _pendingError, _pendingComment));
    KitTime::delayedCall(CLEAR_DELAY_SECONDS, this, [this] { clearAll(); });
}

// Works on either side of the clear timer. Before it fires, the flag makes clearAll() leave the
// texts alone; after it, the copies are put back.
void BugReportScreen::sendEmailFailed_Handler(GlobalEvent &event)
{
    // Nothing reached the support: the texts stay for another try, also when they were cleared already.
    _keepTexts = true;
    // Restored only when both rows are empty, so anything typed since the Send is not overwritten.
    if (_errorRow->text().isEmpty() && _commentRow->text().isEmpty()) {
        _errorRow->updateALL(_pendingError);
        _commentRow->updateALL(_pendingComment);
    }
    // An empty path means there is no saved mail to point to; otherwise the notice names the file
    // on a second line.
    const QString path = event.value(QStringLiteral("path")).toString();
    showNotice(path.isEmpty() ? localeText(QStringLiteral("MSG_MAIL_NOT_SAVED"))
                              : localeText(QStringLiteral("MSG_MAIL_NOT_OPENED")) + QLatin1Char('\n') + path);
}

void BugReportScreen::startDownload()
{
    ScannerData &data = config()->scannerData();
    const QString file = BugReportRequest::reportFileName(data);
    // The same place the link writes to, also when the scanner has no report ("550": an empty file).
    _pendingPath = QDir::toNativeSeparators(DownloadPath::localFile(file));
    _waitingForReport = true;
    // The listener is in place before the order goes out, so the completion cannot be missed.
    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE, this,
                          &BugReportScreen::downloadComplete_Handler);
    // These model fields are the parameters of the order and must be set before it is sent. A file
    // "r.txt" gives the command RETR with "/report/r.txt".
    data.process = QStringLiteral("download");
    data.currentDrive = QStringLiteral("intern");
    data.ftpCommand = QStringLiteral("RETR");
    data.filename = file;
    data.ftpCommandParams = QStringLiteral("/report/") + file;
    storeScannerData();
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("FTPCommandDownload")});
}

// Unsubscribes first, so a later download started elsewhere does not send this mail again; each
// Send with the report file subscribes anew.
void BugReportScreen::downloadComplete_Handler(GlobalEvent &)
{
    auto *bus = GlobalEventDispatcher::instance();
    bus->removeEventListener(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE, this,
                             &BugReportScreen::downloadComplete_Handler);
    _waitingForReport = false;
    bus->dispatchEvent(GlobalEvent::SEND_EMAIL,
                       BugReportRequest::emailRequest(config()->scannerData(), _pendingPath, _pendingError,
                                                      _pendingComment));
}

// Runs from the timer of each Send and does nothing when that mail has already been reported as
// failed.
void BugReportScreen::clearAll()
{
    if (_keepTexts)
        return;
    _errorRow->updateALL(QString());
    _commentRow->updateALL(QString());
}

// Together with the next handler, keeps the log file row in step with the scanner's connection
// while the form is open.
void BugReportScreen::socketConnectionTrue_Handler(GlobalEvent &)
{
    _logfileRow->update(true);
}

void BugReportScreen::socketConnectionFalse_Handler(GlobalEvent &)
{
    _logfileRow->update(false);
}
