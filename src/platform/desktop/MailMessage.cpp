/*
 * Serialises a mail into CRLF-separated bytes: the header block, the text part, one part for each
 * attachment and the closing delimiter. toBytes() lays out the structure, while the helpers make
 * single values fit for it by removing control characters, encoding what is not ASCII and wrapping
 * base64. It generates neither the date nor the boundary, so both must be set beforehand.
 */
#include "platform/desktop/MailMessage.h"

#include <QLocale>

namespace
{
const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// Header values must not break the header block: control characters (CR, LF) go.
QString withoutControls(const QString &text)
{
    QString clean;
    for (const QChar c : text)
        if (!c.isNonCharacter() && c.category() != QChar::Other_Control)
            clean += c;
    return clean;
}

bool isPlainAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// RFC 2047 encoded words for texts beyond printable ASCII, each within the 75-character limit.
QByteArray headerText(const QString &text)
{
    const QString clean = withoutControls(text);
    if (isPlainAscii(clean))
        return clean.toLatin1();
    QByteArray out;
    const QByteArray utf8 = clean.toUtf8();
    qsizetype start = 0;
    while (start < utf8.size()) {
        // 45 bytes become 60 base64 characters, and the 12 characters around them make 72, within
        // the limit of 75.
        qsizetype end = qMin(start + 45, utf8.size());
        // Steps back over UTF-8 continuation bytes to the start of a character. With 30 letters of
        // two bytes each, byte 45 is the second half of a letter, so the first word ends at 44 and
        // the next takes the remaining 16.
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end; // never split a character between two words
        // The space after the line break marks a continuation of the same header; readers drop it
        // between two encoded words.
        if (!out.isEmpty())
            out += kCrlf + ' ';
        out += "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return out;
}

// The sign is split off before dividing, so that an offset of -210 minutes gives -0330. The C
// locale keeps day and month names English whatever the user's language.
QByteArray rfcDate(const QDateTime &date)
{
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zone).toLatin1();
}

// Each line, including the last, ends in CRLF, so a delimiter can follow directly. 100 bytes
// encode to 136 characters and give lines of 76 and 60; empty data gives no line.
QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrlf;
    return out;
}

// RFC 2231 parameter: quoted for plain names, percent-encoded UTF-8 otherwise.
QByteArray fileNameParameter(const char *name, const QString &fileName)
{
    const QString clean = withoutControls(fileName);
    if (isPlainAscii(clean)) {
        QByteArray quoted = clean.toLatin1();
        // Backslashes go first; the other way round, the ones just added before the quotes would
        // be doubled too.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return QByteArray(name) + "=\"" + quoted + '"';
    }
    return QByteArray(name) + "*=UTF-8''" + clean.toUtf8().toPercentEncoding();
}
} // namespace

QByteArray MailMessage::toBytes() const
{
    QByteArray out;
    const auto header = [&out](const char *name, const QByteArray &value) {
        out += QByteArray(name) + ": " + value + kCrlf;
    };
    header("Date", rfcDate(date));
    if (!to.isEmpty())
        header("To", withoutControls(to).toUtf8());
    if (!cc.isEmpty())
        header("Cc", withoutControls(cc).toUtf8());
    if (!bcc.isEmpty())
        header("Bcc", withoutControls(bcc).toUtf8());
    header("Subject", headerText(subject));
    header("X-Unsent", "1");
    header("MIME-Version", "1.0");
    // The boundary needs its quotes, because an equals sign may not stand bare in a MIME
    // parameter.
    header("Content-Type", "multipart/mixed; boundary=\"" + boundary + '"');
    out += kCrlf;

    const QByteArray delimiter = "--" + boundary + kCrlf;
    out += delimiter;
    out += QByteArray("Content-Type: ") + (isHtml ? "text/html" : "text/plain") + "; charset=UTF-8" + kCrlf;
    // The second line break is the empty line that ends the part's headers.
    out += "Content-Transfer-Encoding: base64" + kCrlf + kCrlf;
    out += base64Lines(body.toUtf8());
    for (const Attachment &attachment : attachments) {
        out += delimiter;
        out += "Content-Type: application/octet-stream; " + fileNameParameter("name", attachment.fileName) +
               kCrlf;
        out +=
            "Content-Disposition: attachment; " + fileNameParameter("filename", attachment.fileName) + kCrlf;
        if (!attachment.description.isEmpty())
            out += "Content-Description: " + headerText(attachment.description) + kCrlf;
        out += "Content-Transfer-Encoding: base64" + kCrlf + kCrlf;
        out += base64Lines(attachment.content);
    }
    // The two trailing hyphens tell the reader that no further part follows.
    out += "--" + boundary + "--" + kCrlf;
    return out;
}
