/*
 * Each function works from its arguments alone and returns a new value; nothing is stored or sent
 * here.
 */
#include "screens/BugReportRequest.h"

QString BugReportRequest::activeErrorCode(const ScannerData &data)
{
    if (!data.messagebox || !data.messagebox->active)
        return QString();
    return data.messagebox->code;
}

QVariantMap BugReportRequest::emailRequest(const ScannerData &data, const QString &path, const QString &error,
                                           const QString &comment)
{
    QVariantMap request{{QStringLiteral("active"), data.active},
                        {QStringLiteral("path"), path},
                        {QStringLiteral("error"), error},
                        {QStringLiteral("comment"), comment}};
    // While `active` is false these three keys are absent, not empty, so a reader has to look at
    // `active` first.
    if (data.active) {
        request.insert(QStringLiteral("scanner"), data.info.typ);
        request.insert(QStringLiteral("serial"), data.serialno.device);
        request.insert(QStringLiteral("firmware"), data.version.TKSServer);
    }
    return request;
}

QString BugReportRequest::reportFileName(const ScannerData &data)
{
    // The serial "123" gives "123.report".
    return data.serialno.device + QStringLiteral(".report");
}
