// Feeds one input to every parser of the link, cut into arrivals of 1 byte, 7 bytes and as a whole,
// the way the sockets may deliver it.

#include "config/ScannerData.h"
#include "network/FtpListingParser.h"
#include "network/FtpReplyParser.h"
#include "network/MessageFramer.h"
#include "network/ReplyParser.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace
{
void feedInChunks(QByteArrayView input, qsizetype chunk)
{
    MessageFramer framer;
    FtpReplyParser replies;
    FtpListingParser listing;
    ScannerData data;
    ReplyLinkState state;
    FtpFolderRecord folder;
    for (qsizetype at = 0; at < input.size(); at += chunk) {
        const QByteArrayView piece = input.sliced(at, std::min(chunk, input.size() - at));
        if (const auto message = framer.feed(piece))
            ReplyParser::handle(*message, data, state);
        replies.feed(piece);
        listing.feed(piece, folder);
    }
    listing.finish(folder);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    for (const qsizetype chunk : {qsizetype(1), qsizetype(7), qMax<qsizetype>(1, input.size())})
        feedInChunks(input, chunk);
    return 0;
}
