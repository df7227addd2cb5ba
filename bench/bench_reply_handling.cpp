// Handling one reply (parse, records, effects) against QXmlStreamReader reading the same text alone,
// at four sizes: the simulator's real "mount" reply (290 B) and "resolutions" replies of 1 KiB, 64 KiB
// and the largest message the framer accepts (256 KiB; a longer one is dropped unparsed). Parser and
// reference alternate run by run; each run repeats the message for a while.
#include "RunStats.h"
#include "config/ScannerData.h"
#include "network/MessageFramer.h"
#include "network/ReplyParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QXmlStreamReader>

#include <cstdio>

namespace
{
constexpr int kRuns = 7;
// Four sizes, two sides, 7 runs of 40 ms each: about 2.24 s of measuring in all.
constexpr qint64 kRunNs = 40'000'000;

const QString kMount = QStringLiteral(
    "<xml><ret cmd=\"mount\" err=\"0\" msg=\"ok\"><mount access=\"1\"><intern><dev>/dev/mmcblk0p3</dev>"
    "<mountpoint>/data</mountpoint></intern><usb1 mounted=\"1\"><dev>/dev/sda1</dev><mountpoint>/media/usb1"
    "</mountpoint></usb1><usb2 "
    "mounted=\"0\"><dev></dev><mountpoint></mountpoint></usb2></mount></ret></xml>");

// A "resolutions" reply with as many entries as fit in `bytes` (ASCII: one byte a char).
QString resolutions(qsizetype bytes)
{
    const QString head = QStringLiteral("<xml><ret cmd=\"resolutions\" err=\"0\" msg=\"ok\"><resolutions>");
    const QString tail = QStringLiteral("</resolutions></ret></xml>");
    QString text = head;
    for (int i = 0;; ++i) {
        // The values cycle with different periods, so neighbouring entries differ in content and a
        // little in length. For i = 27 the id is "b", the name "1/28", the quality 4 and the time
        // 360.
        const QString entry =
            QStringLiteral("<resolution id=\"%1\" name=\"1/%2\" quality=\"%3\"><inc>0.2813</inc>"
                           "<rps>100</rps><hz>1016000</hz><time>%4</time></resolution>")
                .arg(QChar(u'a' + i % 26))
                .arg(i % 64 + 1)
                .arg(i % 4 + 1)
                .arg(30 * (i % 16 + 1));
        // The closing tags are counted before an entry goes in, so the text stays well-formed and
        // within `bytes` as long as these hold the head and tail. An entry that would not fit is
        // left out whole. The largest case relies on this to stay within the framer's limit.
        if (text.size() + entry.size() + tail.size() > bytes)
            return text + tail;
        text += entry;
    }
}

// Nanoseconds per call of `work`, repeated for about one run's time.
template <class F> double nsPerCall(F &&work)
{
    QElapsedTimer clock;
    clock.start();
    qint64 calls = 0;
    // The work runs before the clock is first checked, so even a call longer than a run is counted
    // once and the division below never meets zero calls.
    do {
        work();
        ++calls;
    } while (clock.nsecsElapsed() < kRunNs);
    return double(clock.nsecsElapsed()) / double(calls);
}

bool handle(const QString &message)
{
    // Fresh data and link state for each call: no message is handled on top of what the one before
    // it left behind. Building them is part of the measured time.
    ScannerData data;
    ReplyLinkState state;
    return ReplyParser::handle(message, data, state).parsed;
}

qint64 readAlone(const QString &message)
{
    QXmlStreamReader reader(message);
    reader.setNamespaceProcessing(false);
    qint64 tokens = 0;
    // atEnd() also turns true on a parse error, so malformed text ends the loop too; hasError()
    // then tells the two endings apart.
    while (!reader.atEnd()) {
        reader.readNext();
        ++tokens;
    }
    return reader.hasError() ? -1 : tokens;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    struct Case {
        const char *name;
        QString message;
    };
    // The order matters: the entry at index 1 and the last one are the two ends of the
    // cost-per-char comparison below.
    const QList<Case> cases = {{"290 B mount", kMount},
                               {"1 KiB resolutions", resolutions(1024)},
                               {"64 KiB resolutions", resolutions(64 * 1024)},
                               {"256 KiB resolutions", resolutions(MessageFramer::kMaxPendingBytes)}};
    std::printf("reply handling against QXmlStreamReader alone, %d alternating runs of %lld ms each\n", kRuns,
                static_cast<long long>(kRunNs / 1'000'000));
    std::printf("%-20s %9s %30s %30s %22s %10s\n", "reply", "chars", "handling (us, min/med/max)",
                "reader alone (us)", "ratio (min/med/max)", "ns/char");
    bool ratiosMet = true;
    double perCharSmall = 0, perCharLarge = 0;
    for (const Case &c : cases) {
        // Both sides must get through the message once before any timing, because a parse that
        // stops early would look fast and spoil the ratio.
        if (!handle(c.message) || readAlone(c.message) < 0) {
            std::fprintf(stderr, "bench_reply_handling: %s does not parse\n", c.name);
            return 1;
        }
        QList<double> handling, alone, ratios;
        for (int run = 0; run < kRuns; ++run) {
            const double h = nsPerCall([&] { handle(c.message); });
            const double a = nsPerCall([&] { readAlone(c.message); });
            handling << h / 1000;
            alone << a / 1000;
            // The ratio is taken within a run, from two measurements made right after each other,
            // so a slow spell of the machine weighs on both. 30 us against 24 us gives 1.25; the
            // median is later taken over these ratios, not over the two times separately.
            ratios << h / a;
        }
        const RunStats h = RunStats::of(handling), a = RunStats::of(alone), r = RunStats::of(ratios);
        // The median is in microseconds, hence the 1000 to get back to nanoseconds: 20 us for 1000
        // chars is 20 ns per char.
        const double perChar = h.median * 1000 / double(c.message.size());
        if (c.message.size() == cases[1].message.size())
            perCharSmall = perChar;
        if (&c == &cases.last())
            perCharLarge = perChar;
        // One size at 1.5 or above misses the goal for the whole benchmark; later sizes can't
        // bring it back.
        ratiosMet = ratiosMet && r.median < 1.5;
        std::printf("%-20s %9lld %30s %30s %22s %10.2f\n", c.name, static_cast<long long>(c.message.size()),
                    qPrintable(h.text(2, "")), qPrintable(a.text(2, "")), qPrintable(r.text(2, "x")),
                    perChar);
    }
    // Near 1 when the cost grows in step with the length. 20 ns per char at 1 KiB and 22 at 256
    // KiB give 1.10 and meet the goal; 25 would give 1.25 and miss it.
    const double drift = perCharLarge / perCharSmall;
    std::printf("goal: handling under 1.5 x the reader at every size (median): %s\n",
                ratiosMet ? "met" : "MISSED");
    std::printf("goal: cost per char at 256 KiB within 20 %% of 1 KiB: %.2f x -> %s\n", drift,
                drift > 0.8 && drift < 1.2 ? "met" : "MISSED");
    // A missed goal shows only in the printed text; the exit code is 1 only when a message does
    // not parse.
    return 0;
}
