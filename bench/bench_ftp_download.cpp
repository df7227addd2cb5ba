// Download of a 256 MiB file by the app's FTP client against curl, from the simulator running in its
// own process on loopback, in alternating runs (curl, client, curl, client, ...), each pair giving one
// ratio. Everything, the downloaded copies included, stays in a temporary folder.
#include "ProcessMemory.h"
#include "RunStats.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/DownloadPath.h"
#include "network/FtpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
constexpr qint64 kFileBytes = 256LL * 1024 * 1024;
constexpr int kRuns = 5;

// Gives curl's rate in MB/s (millions of bytes per second), or -1 when curl fails, needs over 120
// s or delivers another size. Waiting without an event loop works here because the simulator is a
// separate process.
double curlRate(quint16 port, const QString &target)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {"-s", "--disable-epsv", "--ftp-method", "nocwd", "-u", "scans:", "-o", target, "-w",
                "%{size_download} %{time_total}", QStringLiteral("ftp://127.0.0.1:%1/bench.bin").arg(port)});
    if (!curl.waitForFinished(120000) || curl.exitCode() != 0)
        return -1;
    // curl prints its own byte count and seconds, so its process start is not timed. For
    // "268435456 0.25" the rate is 268435456 / 0.25 / 1e6, about 1074 MB/s.
    const QList<QByteArray> out = curl.readAllStandardOutput().trimmed().split(' ');
    const double seconds = out.value(1).toDouble();
    return out.value(0).toLongLong() == kFileBytes && seconds > 0 ? kFileBytes / seconds / 1e6 : -1;
}

// Times one download by the client, in MB/s or -1. The request goes in through the shared
// ScannerData, which must be filled before startDownload(); the result comes back as an event that
// ends the local loop.
double clientRate(FtpClient &client)
{
    ScannerData &data = DynamicConfig::instance()->scannerData();
    data.currentDrive = QStringLiteral("intern");
    data.ftpCommand = QStringLiteral("RETR");
    data.ftpCommandParams = QStringLiteral("/bench.bin");
    data.filename = QStringLiteral("bench.bin");
    QString result;
    QEventLoop loop;
    auto *bus = GlobalEventDispatcher::instance();
    // The handler captures this function's locals by reference, so it has to be removed again
    // before the function returns; otherwise the next run's event would reach dead objects.
    bus->addEventListener(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE, &loop, "done", [&](GlobalEvent &) {
        result = data.ftpFolder.ftpReturn;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    client.startDownload();
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    bus->removeAllListeners(&loop);
    // The size is checked after the clock is read, so the check costs the client nothing. 226 is
    // FTP's reply for a completed transfer; a short file fails even with that reply.
    const bool whole = QFileInfo(DownloadPath::localFile(data.filename)).size() == kFileBytes;
    return result == QLatin1String("226") && whole ? kFileBytes / seconds / 1e6 : -1;
}

// Writes 64 blocks of 4 MiB. The total fits only because kFileBytes is a multiple of the block
// size. Returns false when the file can't be opened or a write falls short.
bool writeRandomFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
    for (qint64 written = 0; written < kFileBytes; written += block.size()) {
        // fillRange counts 32-bit words, not bytes: 4194304 bytes are 1048576 words.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    // The documents folder (where the client writes) is under HOME: a temporary one for the run.
    QTemporaryDir home;
    // Both variables must be set before anything looks up a folder, and the simulator inherits
    // them too.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::fputs("bench_ftp_download: curl is not installed (scripts/setup installs it)\n", stderr);
        return 1;
    }
    const QString drives = home.filePath(QStringLiteral("drives"));
    QProcess simulator;
    simulator.setStandardErrorFile(QProcess::nullDevice());
    simulator.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qv-scanner-sim"),
                    {"--command-port", "0", "--ftp-port", "0", "--http-port", "0", "--preview-size",
                     "256x128", "--root", drives});
    // Ports of 0 let the system choose free ones, so the real numbers are read from the
    // simulator's output. "command 40001 ftp 40002 http 40003" gives 40002 as capture 2.
    const QRegularExpression ports(QStringLiteral("^command (\\d+) ftp (\\d+) http (\\d+)"));
    QRegularExpressionMatch match;
    // Lines that don't match are skipped; the loop gives up once 10 s pass without output.
    while (!match.hasMatch() && simulator.waitForReadyRead(10000))
        match = ports.match(QString::fromLatin1(simulator.readLine()));
    // The file is written only after the ports line has arrived: QFile creates no folders, so
    // "intern" must exist by then.
    if (!match.hasMatch() || !writeRandomFile(drives + QStringLiteral("/intern/bench.bin"))) {
        std::fputs("bench_ftp_download: the simulator did not start\n", stderr);
        return 1;
    }
    const quint16 port = quint16(match.captured(2).toUInt());

    FtpClient client;
    client.setServer(QStringLiteral("127.0.0.1"), port);
    QList<double> curlRates, clientRates, ratios;
    qint64 peakGrowthKiB = 0;
    for (int run = 0; run < kRuns; ++run) {
        const double curl = curlRate(port, home.filePath(QStringLiteral("curl.bin")));
        // The peak is reset after curl's turn and right before the client's, so the high-water
        // mark read below belongs to this download alone.
        ProcessMemory::resetPeak();
        const qint64 rssBefore = ProcessMemory::statusKiB("VmRSS:");
        const double ours = clientRate(client);
        // Keeps the worst run. With 40960 KiB before and a peak of 51200 KiB the growth is 10240
        // KiB, printed as 10.0 MiB.
        peakGrowthKiB = qMax(peakGrowthKiB, ProcessMemory::statusKiB("VmHWM:") - rssBefore);
        if (curl <= 0 || ours <= 0) {
            std::fputs("bench_ftp_download: a download failed\n", stderr);
            return 1;
        }
        curlRates << curl;
        clientRates << ours;
        ratios << ours / curl;
    }
    simulator.terminate();
    simulator.waitForFinished(5000);

    // The median of the paired ratios decides the goal. A missed goal is only printed; the exit
    // code is 1 just for a failed set-up or download.
    const RunStats ratio = RunStats::of(ratios);
    std::printf("download of 256 MiB over loopback, %d alternating runs (min / median / max)\n", kRuns);
    std::printf("  app's FTP client  %s\n", qPrintable(RunStats::of(clientRates).text(0, "MB/s")));
    std::printf("  curl              %s\n", qPrintable(RunStats::of(curlRates).text(0, "MB/s")));
    std::printf("goal: client at least 0.9 x curl, paired: %s -> %s\n", qPrintable(ratio.text(2, "x")),
                ratio.median >= 0.9 ? "met" : "MISSED");
    std::printf("peak memory growth during a download: %.1f MiB (goal under 16 MiB: %s)\n",
                peakGrowthKiB / 1024.0, peakGrowthKiB < 16 * 1024 ? "met" : "MISSED");
    return 0;
}
