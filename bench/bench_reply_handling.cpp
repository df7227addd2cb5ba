// Messages per second through the framer, the reply parser and the records, for the simulator's
// real replies (the fuzz seeds). The reference is QDomDocument parsing the same texts alone, so the
// ratio shows what the handling adds to the XML parse.
#include "config/ScannerData.h"
#include "network/MessageFramer.h"
#include "network/ReplyParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace
{
QList<QByteArray> replies()
{
    const QDir corpus(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../fuzz/corpus"));
    QList<QByteArray> out;
    for (const QString &name : corpus.entryList({QStringLiteral("reply-*")}, QDir::Files, QDir::Name)) {
        QFile file(corpus.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            out << file.readAll();
    }
    return out;
}

template <class F> double microsecondsPerMessage(int rounds, qsizetype messages, F &&work)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(clock.nsecsElapsed()) / 1000.0 / double(rounds * messages);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QList<QByteArray> mix = replies();
    if (mix.isEmpty()) {
        std::fputs("bench_reply_handling: no replies found in fuzz/corpus\n", stderr);
        return 1;
    }
    const int rounds = 2000;
    ScannerData data;
    ReplyLinkState state;
    MessageFramer framer;
    int handled = 0;
    const double handling = microsecondsPerMessage(rounds, mix.size(), [&] {
        for (const QByteArray &reply : mix) {
            if (const auto message = framer.feed(reply))
                handled += ReplyParser::handle(*message, data, state).parsed ? 1 : 0;
        }
    });
    const double parseOnly = microsecondsPerMessage(rounds, mix.size(), [&] {
        for (const QByteArray &reply : mix) {
            QDomDocument document;
            document.setContent(QString::fromUtf8(reply), false);
        }
    });
    std::printf("reply handling (framer + parser + records), %lld real replies x %d rounds\n",
                static_cast<long long>(mix.size()), rounds);
    std::printf("  %.1f us per message, %.0f messages/s (%d parsed)\n", handling, 1e6 / handling, handled);
    std::printf("reference, XML parse alone: %.1f us per message\n", parseOnly);
    std::printf("ratio handling / parse alone: %.2f\n", handling / parseOnly);
    std::printf("goal under 50 us per message: %s\n", handling < 50 ? "met" : "missed");
    return 0;
}
