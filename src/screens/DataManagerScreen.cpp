/*
 * Browses the folders of the scanner's drives and offers to open a scan. Each listing is ordered
 * by writing the command into the shared scanner model and then sending the FTP order; the reply
 * arrives as a folder change event, which fills the list. Row taps and the back button go through
 * the folder memory, which drops a repeated request, while a drive pick orders the new root
 * directly. The drive list belongs to the screen and is only lent to the callout while that is
 * open.
 */
#include "screens/DataManagerScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Atlas.h"
#include "kit/Button.h"
#include "kit/Drawer.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/Label.h"
#include "kit/ListRow.h"
#include "kit/ScreenHeader.h"
#include "locale/LocaleText.h"
#include "network/FtpArgument.h"
#include "screens/DataManagerEntries.h"
#include "screens/HeaderSettings.h"

namespace
{
ScannerData &model()
{
    return DynamicConfig::instance()->scannerData();
}

double config(const char *name)
{
    return DynamicConfig::instance()->number(QString::fromLatin1(name));
}

const QColor kInActiveColor = QColor::fromRgb(0x878888u);
const QColor kActiveColor = QColor::fromRgb(0x3E83BAu);
} // namespace

DataManagerScreen::DataManagerScreen(QQuickItem *parent) : ScreenFrame(parent) {}

// A navigator torn down with the app deletes its screen without disposing it first.
DataManagerScreen::~DataManagerScreen()
{
    // The bus outlives the screen, so no handler may stay registered for a deleted object.
    GlobalEventDispatcher::instance()->removeAllListeners(this);
    if (_callout)
        _callout->close();
}

void DataManagerScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_DATAMANAGER")));
    _driveButton = new Button;
    _driveButton->addStyleName(QStringLiteral("sd-card-right-button"));
    connect(_driveButton, &Button::triggered, this, &DataManagerScreen::driveButton_triggeredHandler);
    header()->setRightItems({_driveButton});

    const double scale = config("scale");
    buildTitleBar(scale);
    buildList(scale);
    header()->setZ(1); // a header pulled down lies over the content
}

// Must run before buildList(), which places the list by this bar's position and height.
void DataManagerScreen::buildTitleBar(double scale)
{
    _titleBar = addChild(this, createHeaderSettings(DataManagerFolderMemory::ROOT_TITLE));
    _titleBar->setY(100 * scale);
    QQuickItem *icon = addChild(_titleBar, Atlas::displayObject(QStringLiteral("Folder_open_icon")));
    icon->setPosition(QPointF(13 * scale, 15 * scale));
    // The title follows the icon's real width: at scale 2 with an icon 40 wide, the icon sits at
    // 26 and the title at 26 + 40 + 20 = 86.
    _titleBar->titleLabel()->setPosition(QPointF(icon->x() + icon->width() + 10 * scale, 16 * scale));

    _backButton = new Button;
    _backButton->addStyleName(QStringLiteral("normal-button"));
    addChild(_titleBar, _backButton);
    // The style is applied first; the icons set after it stay.
    _backButton->ensureInitialized();
    _backButton->setIcon(ButtonState::Up, Skin::image(QStringLiteral("Folder_back_icon"), kInActiveColor));
    _backButton->setIcon(ButtonState::Down, Skin::image(QStringLiteral("Folder_back_icon"), kActiveColor));
    _backButton->setPosition(QPointF(config("StageWidth") - 85 * scale, icon->y()));
    // Browsing starts at the root, where there is no way up; ftpChange_Handler() shows the button
    // when a folder is listed.
    _backButton->setVisible(false);
    connect(_backButton, &Button::triggered, this, &DataManagerScreen::folderBackButton_triggeredHandler);
    addFlatPart(_titleBar);
}

void DataManagerScreen::buildList(double scale)
{
    _list = addChild(this, new List);
    useRows(_list, ROW_HEIGHT * scale);
    _list->setY(_titleBar->y() + _titleBar->height());
    // Fills the stage down to its bottom edge: with StageHeight 1920, scale 2 and a bar 100 high,
    // the list starts at 300 and is 1620 high.
    _list->setSize(QSizeF(config("StageWidth"), config("StageHeight") - 100 * scale - _titleBar->height()));
    connect(_list, &List::rendererTouched, this, &DataManagerScreen::onRendererTouched);
    addFlatPart(_list);
}

// Gives the list one function that makes a row and one that fills it from an entry. The cast in
// the second relies on the first making nothing but ListRow objects.
void DataManagerScreen::useRows(List *list, double rowHeight)
{
    list->setRowHeight(rowHeight);
    list->setItemRenderer(
        [](List *) {
            auto *row = new ListRow;
            row->addStyleName(QStringLiteral("datamanager-items"));
            return row;
        },
        [](QQuickItem *renderer, const QVariant &entry, int) {
            const QVariantMap row = entry.toMap();
            static_cast<ListRow *>(renderer)->show(row.value(QStringLiteral("label")).toString(),
                                                   DataManagerEntries::iconOf(row));
        });
}

void DataManagerScreen::owner_transitionCompleteHandler()
{
    ScreenFrame::owner_transitionCompleteHandler();
    updateAllFields();
}

void DataManagerScreen::updateAllFields()
{
    // Subscribed before the first request below, so its reply finds the handler.
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::FTP_CHANGE_FOLDER, this,
                                                        &DataManagerScreen::ftpChange_Handler);
    _listTarget = addChild(this, new List);
    _listTarget->setVisible(false);
    // Without user settings there are no mounted drives to show and nothing is ordered; the drive
    // list exists but stays empty.
    if (!model().hasUsersettings)
        return;
    updateTarget(model().userstatus.mounted, QStringLiteral("intern"));
    // The folder memory is still fresh here, so the empty argument asks for the drive's root.
    check_folder(QString());
}

// Refills the drive list. A caller that refills it a second time must first drop
// `_pickConnection`, as reset_Handler() does, or one pick would be handled twice.
void DataManagerScreen::updateTarget(const MountedRecord &mounted, const QString &selected)
{
    if (!_listTarget)
        return;
    _drives = DataManagerDriveList(mounted, selected);
    _listTarget->setDataProvider(QVariantList(_drives.names().cbegin(), _drives.names().cend()));
    // Never narrower than 200: scale 0.5 would give 150 and is raised to 200, while scale 2 gives
    // 600.
    _listTarget->setWidth(qMax(200.0, 300 * config("scale")));
    _listTarget->setSelectedIndex(_drives.markedIndex());
    // Read after the names are set, since the height depends on how many there are.
    _listTarget->setHeight(_listTarget->implicitHeight());
    // Connected last, so that filling the list and marking an entry do not count as the operator's
    // pick.
    _pickConnection =
        connect(_listTarget, &List::changed, this, &DataManagerScreen::listTarget_changeHandler);
}

// Does nothing when this folder was the last one asked for. Otherwise the model must hold the
// command and its argument before the order goes out: folder "a/b" is ordered as LIST with "/a/b".
void DataManagerScreen::check_folder(const QString &folder)
{
    const auto request = _folders.checkFolder(folder);
    if (!request)
        return;
    ScannerData &d = model();
    d.ftpCommand = QStringLiteral("LIST");
    d.ftpFolder.selectedFolder = request->selectedFolder;
    d.ftpCommandParams = request->ftpCommandParams;
    BusRequests::sendOrderSequence({QStringLiteral("FTPCommand")});
}

void DataManagerScreen::driveButton_triggeredHandler()
{
    // The drive list exists only after the slide-in, and a second tap must not open another
    // callout for the same list.
    if (!_listTarget || _callout)
        return;
    _listTarget->setVisible(true);
    _callout = Callout::show(_listTarget, _driveButton);
    // No callout came up, so the list is hidden again instead of lying visible on the screen.
    if (!_callout) {
        _listTarget->setVisible(false);
        return;
    }
    _listTarget->scrollToIndex(_listTarget->selectedIndex(), DRIVE_SCROLL_SECONDS);
    // The callout deletes its content when it closes: the list stays with the screen.
    QPointer<List> list = _listTarget;
    // The list is taken back when the callout closes, ready for the next opening. The guarded
    // pointer covers a list that is already gone by then.
    connect(_callout, &Callout::closed, this, [this, list] {
        if (!list)
            return;
        list->setVisible(false);
        addChild(this, list.data());
    });
}

void DataManagerScreen::listTarget_changeHandler()
{
    if (!_listTarget)
        return;
    pickDrive(_listTarget->selectedItem().toString());
}

void DataManagerScreen::listTarget_changeHandlerFast()
{
    listTarget_changeHandler();
}

// Orders the listing itself rather than through check_folder(), which would drop the request if
// the same path had just been asked for on the old drive.
void DataManagerScreen::pickDrive(const QString &name)
{
    ScannerData &d = model();
    // A name that matches no drive leaves the current drive as it is, and the root of that drive
    // is listed.
    if (const auto send = _drives.sendOf(name))
        d.currentDrive = *send;
    d.ftpCommand = QStringLiteral("LIST");
    // An empty argument means the drive's root.
    d.ftpCommandParams.clear();
    // The new drive's root is what was asked for last; a folder of the same path on it is a new request.
    _folders.driveSwitched();
    BusRequests::sendOrderSequence({QStringLiteral("FTPCommand")});
}

// Handles both outcomes of a listing. The old rows and the selection go first, so a failed listing
// leaves an empty list rather than the rows of another folder.
void DataManagerScreen::ftpChange_Handler(GlobalEvent &event)
{
    const FtpFolderRecord listing = event.data().value<FtpFolderRecord>();
    _list->setDataProvider({});
    _list->setSelectedIndex(-1);
    if (listing.ftpReturn == QLatin1String("450")) {
        // The listing failed (or was given up): say so, and keep the way back up from the folder shown.
        toast(localeText(QStringLiteral("MSG_FOLDER_FAILED")));
        _backButton->setVisible(!_folders.returnPath().isEmpty());
    } else {
        if (listing.selectedFolder.isEmpty()) {
            _backButton->setVisible(false);
            // Only the root's title is set here; a folder's title was already set by the tap or
            // the back button that asked for it.
            _titleBar->setTitle(DataManagerFolderMemory::ROOT_TITLE);
        } else {
            _backButton->setVisible(true);
        }
        const int rows = DataManagerEntries::count(listing);
        if (rows == 0)
            toast(localeText(QStringLiteral("MSG_FOLDER_EMPTY")));
        // The listing is captured by value because rows are made on demand, long after the event
        // has gone.
        _list->setEntries(rows, [listing](int index) { return DataManagerEntries::rowAt(listing, index); });
    }
    // Subscribes once, with the first reply, whether that listing succeeded or failed; later
    // replies find the flag set.
    if (!std::exchange(_mountedSubscribed, true))
        GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::SCANNER_MOUNTED_CHANGE, this,
                                                            &DataManagerScreen::reset_Handler);
}

// A changed set of drives sends the screen back to the internal drive. The old connection is cut
// first so that the refill is not taken for a pick; the last call then handles the marked entry as
// if it had been picked, which sets the current drive and lists its root.
void DataManagerScreen::reset_Handler(GlobalEvent &event)
{
    disconnect(_pickConnection);
    updateTarget(event.value(QStringLiteral("mounted")).value<MountedRecord>(), QStringLiteral("intern"));
    check_folder(QString());
    listTarget_changeHandlerFast();
}

// Ignores further taps for TAP_LOCK_SECONDS after an accepted one. A touch that hits no entry
// returns before the lock is set and so does not block the next tap.
void DataManagerScreen::onRendererTouched(int index)
{
    if (_btnActive)
        return;
    const QVariantMap row = _list->entryAt(index).toMap();
    if (row.isEmpty())
        return;
    _btnActive = true;
    KitTime::delayedCall(TAP_LOCK_SECONDS, this, [this] { _btnActive = false; });
    const QString path = row.value(QStringLiteral("path")).toString();
    // A path that cannot serve as a command argument ends here with a toast, before the folder
    // memory, the title or the model changes.
    if (!FtpArgument::isSafe(path)) {
        toast(localeText(QStringLiteral("MSG_NAME_UNUSABLE")));
        return;
    }
    if (row.value(QStringLiteral("typ")).toString() == QLatin1String("Folder")) {
        check_folder(path);
        // Recorded at the tap and not at the reply, so the back button can lead out of a folder
        // whose listing failed.
        _folders.enterFolder(path);
        _titleBar->setTitle(row.value(QStringLiteral("label")).toString());
        return;
    }
    openScan(row);
}

// Only notes the chosen scan in the model and asks how to view it; nothing is loaded here.
void DataManagerScreen::openScan(const QVariantMap &row)
{
    ScannerData &d = model();
    d.lastScan = false;
    d.picUrl = row.value(QStringLiteral("target")).toString();
    d.picLabel = row.value(QStringLiteral("label")).toString();
    // Copied because a later drive pick changes `currentDrive`, while the chosen scan stays on the
    // drive it was found on.
    d.drive = d.currentDrive;
    MessageboxRecord question;
    question.typ = localeText(QStringLiteral("LABEL_DATAMANAGER_DIALOG_HEADLINE_SCAN"));
    question.msg = localeText(QStringLiteral("LABEL_DATAMANAGER_DIALOG_OPEN_SCAN"));
    question.buttons = {localeText(QStringLiteral("LABEL_VIEWFLAT")),
                        localeText(QStringLiteral("LABEL_VIEW360"))};
    // The two answers are also handed over separately: the flat view as the first button, the 360
    // view as the last.
    question.dialogButtons = {question.buttons.first()};
    question.lastdialogButtons = {question.buttons.last()};
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::DIALOG_SHOW_DIALOG,
        QVariantMap{{QStringLiteral("messagebox"), QVariant::fromValue(question)}});
}

void DataManagerScreen::folderBackButton_triggeredHandler()
{
    // back() must run first, as it moves the return path one level up: from "a/b" the path becomes
    // "a", and that is what the next line asks for.
    _titleBar->setTitle(_folders.back());
    check_folder(_folders.returnPath());
}

// Empty until initialize() has built the title bar.
QString DataManagerScreen::sectionTitle() const
{
    return _titleBar ? _titleBar->title() : QString();
}

void DataManagerScreen::toast(const QString &text)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST,
                                                     QVariantMap{{QStringLiteral("msg"), text}});
}

void DataManagerScreen::dispose()
{
    ScreenFrame::dispose();
    // The checks allow for a screen disposed before it was initialized or while no callout is
    // open; disconnecting a connection that was never made does nothing.
    if (_backButton)
        disconnect(_backButton, nullptr, this, nullptr);
    if (_callout)
        _callout->close();
    disconnect(_pickConnection);
}
