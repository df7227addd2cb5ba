// Peak memory above idle for the largest command reply the framer accepts and the largest listing
// the listing parser accepts, each handled the way the link does. Goal: under 64 MiB each.
#include "ProcessMemory.h"
#include "config/ScannerData.h"
#include "network/FtpListingParser.h"
#include "network/MessageFramer.h"
#include "network/ReplyParser.h"

#include <QCoreApplication>
#include <QVariant>

#include <cstdio>

namespace
{
constexpr double kGoalMiB = 64.0;

// Resets the peak, notes the resident size, runs the work once and takes the new peak minus that
// size. Whatever exists before the call, the input included, is part of idle and not charged to
// the work.
template <class F> bool report(const char *what, F &&work)
{
    ProcessMemory::resetPeak();
    const double idle = ProcessMemory::statusKiB("VmRSS:") / 1024.0;
    work();
    const double above = ProcessMemory::statusKiB("VmHWM:") / 1024.0 - idle;
    const bool met = above < kGoalMiB;
    std::printf("%-46s peak %6.1f MiB above idle (goal < %.0f MiB): %s\n", what, above, kGoalMiB,
                met ? "met" : "MISSED");
    return met;
}

// Small elements make the most parsed nodes per character: the worst case for the parse.
QByteArray largestReply()
{
    const QByteArray head = "<xml><ret cmd=\"resolutions\" err=\"0\" msg=\"ok\"><resolutions>";
    const QByteArray entry = "<resolution id=\"h\" quality=\"1\" time=\"9\"/>";
    const QByteArray tail = "</resolutions></ret></xml>";
    QByteArray reply = head;
    // Counts the tail before adding an entry, so the finished reply is at most kMaxPendingBytes
    // and less than one entry short of it.
    while (reply.size() + entry.size() + tail.size() <= MessageFramer::kMaxPendingBytes)
        reply += entry;
    return reply + tail;
}

QByteArray largestListing()
{
    QByteArray listing;
    // Exactly the parser's limit of entries, each with a name of its own.
    for (int i = 0; i < FtpListingParser::kMaxEntries; ++i)
        listing += "-rw-r--r-- 1 scans scans 1048576 Dec 27 2026 Scan_" + QByteArray::number(i) + ".qvs\r\n";
    return listing;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Both inputs are built before the first report, so their own size stays out of the figures.
    const QByteArray reply = largestReply();
    const QByteArray listing = largestListing();
    bool met = report("largest accepted reply (framed, parsed, stored)", [&] {
        MessageFramer framer;
        ScannerData data;
        ReplyLinkState state;
        // Fed in 64 KiB pieces; qMin shortens the last one, as sliced() must not reach past the
        // end. Framer, data and state live until the lambda returns, so the peak covers them
        // together.
        for (qsizetype at = 0; at < reply.size(); at += 64 * 1024) {
            for (const QString &message :
                 framer.feed(QByteArrayView(reply).sliced(at, qMin<qsizetype>(64 * 1024, reply.size() - at))))
                ReplyParser::handle(message, data, state);
        }
        std::printf("  %lld resolution entries stored\n", qlonglong(data.resolutions.resolution.size()));
    });
    // &= does not short-circuit: the listing is measured even when the reply missed its goal.
    met &= report("largest accepted listing (parsed, sent as event)", [&] {
        FtpListingParser parser;
        FtpFolderRecord folder;
        for (qsizetype at = 0; at < listing.size(); at += 64 * 1024)
            parser.feed(QByteArrayView(listing).sliced(at, qMin<qsizetype>(64 * 1024, listing.size() - at)),
                        folder);
        // Called once after the last piece, before the record is wrapped for the event and its
        // entries are counted.
        parser.finish(folder);
        const QVariant event = QVariant::fromValue(folder);
        std::printf("  %lld entries listed, refused: %s\n", qlonglong(folder.currentFiles.size()),
                    parser.overflowed() ? "yes" : "no");
    });
    // Unlike a mere printout, a missed goal also fails the process.
    return met ? 0 : 1;
}
