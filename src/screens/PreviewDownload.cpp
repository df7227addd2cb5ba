/*
 * Turns a scan's folder and name into a download order and later reads how that download ended.
 * Requests and results both travel through the shared scanner model, and the local file name is
 * fixed, so a new start() overwrites the previous request. Callers pass a last-scan reply through
 * admitLastScan(), call start(), and ask succeeded() once the download has been reported complete.
 */
#include "screens/PreviewDownload.h"

#include "config/DynamicConfig.h"
#include "config/ScannerNumber.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "locale/LocaleText.h"
#include "network/DownloadPath.h"

#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace PreviewDownload
{
LastScan judge(const ScanresultRecord &result, int errorLimit)
{
    // Checked before the errors: a reply without a scan name gives "no picture" whatever its error
    // count says.
    if (result.scan.isEmpty())
        return LastScan::NoPicture;
    const std::optional<double> errors = scannerNumber(result.errors);
    // The limit itself still passes. A reply whose errors give no number is not held back either.
    if (errors && *errors > errorLimit)
        return LastScan::TooManyErrors;
    return LastScan::Download;
}

QString errorsToast(const ScanresultRecord &result)
{
    return QStringLiteral("Errors: ") + result.errors;
}

namespace
{
void toast(const QString &message)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST,
                                                     QVariantMap{{QStringLiteral("msg"), message}});
}
} // namespace

bool admitLastScan(const ScanresultRecord &result, int errorLimit)
{
    switch (judge(result, errorLimit)) {
    case LastScan::NoPicture:
        toastNoPicture();
        return false;
    case LastScan::TooManyErrors:
        toast(errorsToast(result));
        return false;
    case LastScan::Download:
        break;
    }
    return true;
}

void toastNoPicture()
{
    const FtpFolderRecord &result = DynamicConfig::instance()->scannerData().ftpFolder;
    // Only a code other than "226" counts as a failed transfer: "550" without fileMissing gives
    // the download error. An empty code, or a file known to be missing, gives "no picture".
    const bool failed =
        !result.ftpReturn.isEmpty() && result.ftpReturn != QLatin1String("226") && !result.fileMissing;
    toast(localeText(failed ? QStringLiteral("MSG_DOWNLOAD_ERROR") : QStringLiteral("MSG_NO_PICTURE")));
}

QString previewName(const QString &typeText, const QString &folder, const QString &scan,
                    const QString &besideScanExtension)
{
    // For folder "/a" and scan "s1" with ".preview.png", a 7340 type gives "/a/s1.preview.png".
    // Other types give "/a/.temp/s1.pano360rf.preview.png" and ignore the extension passed in.
    if (typeText.contains(QLatin1String("7340")))
        return folder + QLatin1Char('/') + scan + besideScanExtension;
    return folder + QStringLiteral("/.temp/") + scan + QStringLiteral(".pano360rf.preview.png");
}

void start(const QString &drive, const QString &folder, const QString &scan,
           const QString &besideScanExtension)
{
    ScannerData &data = DynamicConfig::instance()->scannerData();
    // The order raised below carries nothing but its name, so the whole request has to be in the
    // model first.
    data.process = QStringLiteral("download");
    data.currentDrive = drive;
    data.filename = LOCAL_NAME;
    data.ftpCommand = QStringLiteral("RETR");
    data.ftpCommandParams = previewName(data.info.typ, folder, scan, besideScanExtension);
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("FTPCommandDownload")});
}

bool succeeded()
{
    return DynamicConfig::instance()->scannerData().ftpFolder.ftpReturn == QLatin1String("226");
}

QString localSource()
{
    // A well-formed address on every platform: "file:///" and the path without its own leading slash.
    return QUrl::fromLocalFile(DownloadPath::localFile(LOCAL_NAME)).toString();
}
} // namespace PreviewDownload
