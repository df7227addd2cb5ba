#pragma once

#include <QString>
#include <QVariant>

// One event on the bus: a type name and an optional data record.
// An invalid QVariant means "no data" (absent), which differs from an empty record.
// Handlers all receive the very same event object, so a record put in by the sender
// (a QVariantMap, or a pointer to a record of the scanner model) is seen by every handler.
class GlobalEvent
{
public:
    static inline const QString NAME = QStringLiteral("QV | GlobalEvent");
    static inline const QString VERSION = QStringLiteral("10.07.2013");

    static inline const QString NETWORKDATA_COMPLETE = QStringLiteral("networkDataComplete");
    static inline const QString LANGUAGE_PACKAGE_LOAD_COMPLETE =
        QStringLiteral("languagePackageLoadComplete");
    static inline const QString IMAGE_PACKAGE_LOAD_COMPLETE = QStringLiteral("imagePackageLoadComplete");
    static inline const QString APP_BACKGROUND_TRUE = QStringLiteral("appBackgroundTrue");
    static inline const QString APP_BACKGROUND_FALSE = QStringLiteral("appBackgroundFalse");
    static inline const QString APP_CHANGE_ROTATION = QStringLiteral("appChangeRotation");
    static inline const QString SCANNER_SEND_ORDER_SEQUENCE = QStringLiteral("scannerSendOrderSequence");
    static inline const QString SCANNER_SEND_ANSWER = QStringLiteral("scannerSendAnswer");
    static inline const QString SOCKET_CONNECTION_TRUE = QStringLiteral("socketConnectionTrue");
    static inline const QString SOCKET_CONNECTION_FALSE = QStringLiteral("socketConnectionFalse");
    static inline const QString SCANNER_UPDATE_INFO = QStringLiteral("scannerUpdateInfo");
    static inline const QString SCANNER_UPDATE_SCAN = QStringLiteral("scannerUpdateScan");
    static inline const QString SCANNER_UPDATE_SCAN_READY = QStringLiteral("scannerUpdateScanReady");
    static inline const QString SCANNER_UPDATE_SCAN_RUNNING = QStringLiteral("scannerUpdateScanRunning");
    static inline const QString SCANNER_UPDATE_PROGRESS = QStringLiteral("scannerUpdateProgress");
    static inline const QString SCANNER_UPDATE_USERSTATUS = QStringLiteral("scannerUpdateUserstatus");
    static inline const QString SCANNER_MOUNTED_CHANGE = QStringLiteral("scannerMountedChange");
    static inline const QString SCANNER_UPDATE_POINT = QStringLiteral("scannerUpdatePoint");
    static inline const QString SCANNER_UPDATE_LABEL = QStringLiteral("scannerUpdateLabel");
    static inline const QString SCANNER_LAST_SCAN = QStringLiteral("scannerLastScan");
    static inline const QString BUG_REPORT = QStringLiteral("bugReport");
    static inline const QString SCANNER_UPDATE_BATTERY = QStringLiteral("scannerUpdateBattery");
    static inline const QString SCANNER_UPDATE_RESOLUTION = QStringLiteral("scannerUpdateResolution");
    static inline const QString SCANNER_UPDATE_USERSETTINGS = QStringLiteral("scannerUpdateUsersettings");
    static inline const QString FTP_CHANGE_FOLDER = QStringLiteral("ftpChangeFolder");
    static inline const QString SCANNER_DOWNLOAD_SCAN_COMPLETE =
        QStringLiteral("scannerDownloadScanComplete");
    static inline const QString CHANGE_NAVIGATOR_SCREEN = QStringLiteral("changeNavigatorScreen");
    static inline const QString MENU_CLICK = QStringLiteral("menuClick");
    static inline const QString DIALOG_SHOW_TOAST = QStringLiteral("dialogShowToast");
    static inline const QString DIALOG_SHOW_DIALOG = QStringLiteral("dialogShowDialog");
    static inline const QString DIALOG_SHOW_DIALOG_INPUT = QStringLiteral("dialogShowDialogInput");
    static inline const QString DIALOG_CLOSE_DIALOG_INPUT = QStringLiteral("dialogCloseDialogInput");
    static inline const QString SEND_EMAIL = QStringLiteral("sendEmail");
    static inline const QString SEND_EMAIL_FAILED = QStringLiteral("sendEmailFailed");
    static inline const QString LOCAL_STORAGE_SAVE = QStringLiteral("localStorageSave");
    static inline const QString PANORAMA_SHOW = QStringLiteral("panoramaShow");
    static inline const QString PANORAMA_HIDE = QStringLiteral("panoramaHide");
    static inline const QString BUTTON_CHANGE_RESOLUTION = QStringLiteral("buttonChangeResolution");
    static inline const QString BUTTON_CHANGE_CAMERA = QStringLiteral("buttonChangeCamera");

    explicit GlobalEvent(QString type, QVariant data = QVariant())
        : _type(std::move(type)), _data(std::move(data))
    {
    }

    const QString &type() const { return _type; }
    bool hasData() const { return _data.isValid(); }
    // Every handler of one dispatch shares this data. A record of the scanner model travels as a
    // copy taken when the event is raised: a handler reads it here, but one that changes the
    // record changes it in `DynamicConfig::instance()->scannerData()`, which every reader sees.
    QVariant &data() { return _data; }
    const QVariant &data() const { return _data; }
    // The data as a record; an empty map when there is none or it is not a map.
    QVariantMap map() const { return _data.toMap(); }
    QVariant value(const QString &field) const { return _data.toMap().value(field); }

    GlobalEvent clone() const { return GlobalEvent(_type, _data); }

private:
    QString _type;
    QVariant _data;
};
