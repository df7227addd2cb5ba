#pragma once

#include "kit/Callout.h"
#include "kit/List.h"
#include "screens/DataManagerDriveList.h"
#include "screens/DataManagerFolderMemory.h"
#include "screens/ScreenFrame.h"

#include <QPointer>

class Button;
class GlobalEvent;
class SectionTitleBar;

// "datamangerScreen": browses the folders of the scanner's drives over FTP, one folder at a time, and
// opens a tapped scan in the flat or the bubble view after asking which. The drive button's callout
// switches between the internal drive and the mounted USB drives.
class DataManagerScreen : public ScreenFrame
{
    Q_OBJECT
public:
    static constexpr double ROW_HEIGHT = 78;
    static constexpr double TAP_LOCK_SECONDS = 1.5;
    static constexpr double DRIVE_SCROLL_SECONDS = 1.0;

    explicit DataManagerScreen(QQuickItem *parent = nullptr);
    ~DataManagerScreen() override;

    // Gives a list this screen's rows: icon and name, `rowHeight` high, taps reported as rendererTouched.
    static void useRows(List *list, double rowHeight);

    void initialize() override;
    void dispose() override;

    void updateAllFields();
    void updateTarget(const MountedRecord &mounted, const QString &selected);
    void check_folder(const QString &folder);
    void ftpChange_Handler(GlobalEvent &event);
    void reset_Handler(GlobalEvent &event);
    void onRendererTouched(int index);
    void folderBackButton_triggeredHandler();
    void driveButton_triggeredHandler();
    void listTarget_changeHandler();
    void listTarget_changeHandlerFast();

    const DataManagerFolderMemory &folders() const { return _folders; }
    const DataManagerDriveList &drives() const { return _drives; }
    List *list() const { return _list; }
    List *driveList() const { return _listTarget; }
    Button *driveButton() const { return _driveButton; }
    Button *backButton() const { return _backButton; }
    SectionTitleBar *titleBar() const { return _titleBar; }
    QString sectionTitle() const;
    bool isTapLocked() const { return _btnActive; }

protected:
    void owner_transitionCompleteHandler() override;

private:
    void buildTitleBar(double scale);
    void buildList(double scale);
    void sendListing();
    void pickDrive(const QString &name);
    void openScan(const QVariantMap &row);
    static void toast(const QString &text);

    DataManagerFolderMemory _folders;
    DataManagerDriveList _drives;
    SectionTitleBar *_titleBar = nullptr;
    Button *_backButton = nullptr;
    Button *_driveButton = nullptr;
    List *_list = nullptr;
    QPointer<List> _listTarget;
    QPointer<Callout> _callout;
    QMetaObject::Connection _pickConnection;
    bool _btnActive = false;
    bool _mountedSubscribed = false;
};
