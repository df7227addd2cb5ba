// Feeds one input to every parser of the link, cut into arrivals of 1 byte, 7 bytes and as a whole,
// the way the sockets may deliver it, and checks what must not depend on the cuts:
// - the framer gives, for any cuts, the messages it gives for single bytes, in the same order;
// - the FTP reply parser sees the same codes, and the listing parser the same entries, whatever the
//   cuts;
// - the command writer's cleaned values are one line; a local file name stays inside its folder.

#include "config/ScannerData.h"
#include "locale/BundleReader.h"
#include "network/CommandWriter.h"
#include "network/DownloadPath.h"
#include "network/FtpListingParser.h"
#include "network/FtpReplyParser.h"
#include "network/MessageFramer.h"
#include "network/ReplyParser.h"

#include <QByteArrayView>
#include <QDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
struct Outcome {
    QStringList messages;
    QStringList codes;
    QStringList entries;
};

QStringList names(const QList<FtpEntry> &entries)
{
    QStringList out;
    for (const FtpEntry &entry : entries)
        out << entry.type + entry.file;
    return out;
}

Outcome feedCutAt(QByteArrayView input, const QList<qsizetype> &cuts)
{
    MessageFramer framer;
    FtpReplyParser replies;
    FtpListingParser listing;
    ScannerData data;
    ReplyLinkState state;
    FtpFolderRecord folder;
    Outcome out;
    qsizetype at = 0;
    for (qsizetype i = 0; i <= cuts.size(); ++i) {
        const qsizetype end = i < cuts.size() ? cuts[i] : input.size();
        const QByteArrayView piece = input.sliced(at, end - at);
        at = end;
        for (const QString &message : framer.feed(piece)) {
            out.messages << message;
            ReplyParser::handle(message, data, state);
        }
        // Codes of one arrival come sorted for acting; order within an arrival is not a property.
        out.codes << replies.feed(piece).codes;
        listing.feed(piece, folder);
    }
    listing.finish(folder);
    out.codes.sort();
    out.entries =
        names(folder.currentFolder) + names(folder.currentFiles) + names(folder.currentProjectFiles);
    return out;
}

QList<qsizetype> everyStep(qsizetype size, qsizetype step)
{
    QList<qsizetype> cuts;
    for (qsizetype at = step; at < size; at += step)
        cuts << at;
    return cuts;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkCuts(QByteArrayView input)
{
    const Outcome bytes = feedCutAt(input, everyStep(input.size(), 1));
    QList<QList<qsizetype>> cuttings = {{}, everyStep(input.size(), 7)};
    // Every single cut, on inputs small enough for it to stay quick.
    for (qsizetype at = 1; at < input.size() && input.size() <= 512; ++at)
        cuttings.append({at});
    for (const QList<qsizetype> &cuts : cuttings) {
        const Outcome cut = feedCutAt(input, cuts);
        check(cut.messages == bytes.messages);
        check(cut.entries == bytes.entries);
        // The same reply lines give the same codes; several in one arrival count once each.
        QStringList cutCodes = cut.codes, byteCodes = bytes.codes;
        cutCodes.removeDuplicates();
        byteCodes.removeDuplicates();
        check(cutCodes == byteCodes);
    }
}

void checkCleaning(QByteArrayView input)
{
    const QString text = QString::fromUtf8(input);
    for (const QString &value :
         {CommandWriter::quoted(text), CommandWriter::bare(text), CommandWriter::freeArgument(text)}) {
        for (const QChar c : value)
            check(c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QChar(0x2028) &&
                  c != QChar(0x2029));
    }
    check(!CommandWriter::quoted(text).contains(QLatin1Char('"')));
    const QString folder = QDir::cleanPath(DownloadPath::folder());
    const QString local = QDir::cleanPath(DownloadPath::localFile(text));
    check(local.startsWith(folder + QLatin1Char('/')) && local.size() > folder.size() + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    checkCuts(input);
    checkCleaning(input);
    parseBundle(input.toByteArray());
    return 0;
}
