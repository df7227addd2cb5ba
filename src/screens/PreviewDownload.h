#pragma once

#include "config/ScannerRecords.h"

#include <QString>

// How a scan's preview picture reaches the app, shared by the bubble and the flat view: which file to
// ask the scanner for, the FTP download into the local "temp.png", and the download's result.
namespace PreviewDownload
{
// The extension of the picture that scanners of the "7340" type keep beside the scan.
inline const QString PNG_BESIDE_SCAN = QStringLiteral(".preview.png");
inline const QString JPG_BESIDE_SCAN = QStringLiteral(".preview.jpg");
inline const QString LOCAL_NAME = QStringLiteral("temp.png");

// What a last-scan reply leads to.
enum class LastScan { NoPicture, TooManyErrors, Download };
// More than `errorLimit` errors (compared as a number) means no download.
LastScan judge(const ScanresultRecord &result, int errorLimit);
// The toast of a scan with too many errors; the same text in every language.
QString errorsToast(const ScanresultRecord &result);
// Toasts why a last-scan reply leads to no download ("no picture", or its errors); true when the
// download may start.
bool admitLastScan(const ScanresultRecord &result, int errorLimit);
// The toast of a picture that is missing, or of a download that failed on the way (while the download's
// result is at hand: `ftpReturn` other than "226" without `fileMissing`).
void toastNoPicture();

// The picture's path on the drive for scan `scan` in folder `folder` ("" at the drive's root).
QString previewName(const QString &typeText, const QString &folder, const QString &scan,
                    const QString &besideScanExtension);

// Writes the download request into the scanner model and raises the one order "FTPCommandDownload".
void start(const QString &drive, const QString &folder, const QString &scan,
           const QString &besideScanExtension);

// The download ended with "226": the file is whole.
bool succeeded();
// The "file:///" address of the downloaded picture.
QString localSource();
} // namespace PreviewDownload
