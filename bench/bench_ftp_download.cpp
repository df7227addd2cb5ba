// Download of a 256 MiB file by the app's FTP client against curl, from the simulator running in its
// own process on loopback, in interleaved pairs (which side goes first alternates), each pair giving one
// ratio; and against the physical floor, a raw loopback copy of the same bytes from a process of ours
// into a file, paired the same way. Goals on the medians: at least 0.9 x curl and 0.8 x the raw copy.
// Everything, the downloaded copies included, stays in a temporary folder.
#include "Interleaved.h"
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
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
// Must stay a multiple of the 4 MiB block in writeRandomFile: that loop writes whole blocks, 64 of
// them here, and any other size would leave a larger file on the drive and fail the exact size
// checks of all three rates.
constexpr qint64 kFileBytes = 256LL * 1024 * 1024;
constexpr int kRuns = 7;

// Returns decimal megabytes per second from curl's own byte count and total time, so starting the
// process is not counted; -1 stands for any failure. 268,435,456 bytes in 0.5 s give about 537.
double curlRate(quint16 port, const QString &target)
{
    QProcess curl;
    // The colon after the user name keeps curl from prompting for a password, nocwd makes it ask
    // for the full path without changing folders first, and --disable-epsv makes it open the data
    // connection with PASV.
    curl.start(QStringLiteral("curl"),
               {"-s", "--disable-epsv", "--ftp-method", "nocwd", "-u", "scans:", "-o", target, "-w",
                "%{size_download} %{time_total}", QStringLiteral("ftp://127.0.0.1:%1/bench.bin").arg(port)});
    if (!curl.waitForFinished(120000) || curl.exitCode() != 0)
        return -1;
    // value() yields an empty array for a missing field, which converts to 0, so short or odd
    // output ends as -1 below instead of an index out of range.
    const QList<QByteArray> out = curl.readAllStandardOutput().trimmed().split(' ');
    const double seconds = out.value(1).toDouble();
    return out.value(0).toLongLong() == kFileBytes && seconds > 0 ? kFileBytes / seconds / 1e6 : -1;
}

// The request travels through the shared ScannerData, not through arguments: the fields must be
// filled before startDownload, and the result is read back from the same record when the
// completion event arrives.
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
    // Registered before the download starts, so its completion finds a listener. The lambda holds
    // references to locals of this call, hence the removal by the key &loop before returning; a
    // listener left behind would write into a dead stack frame on the next download.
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
    // Checked after the clock is read, so it costs the client nothing. The reply code 226 alone is
    // not enough: the local file must have the full size too.
    const bool whole = QFileInfo(DownloadPath::localFile(data.filename)).size() == kFileBytes;
    return result == QLatin1String("226") && whole ? kFileBytes / seconds / 1e6 : -1;
}

// The sending side of the raw copy, in a process of its own: the file's bytes into a socket, as fast as
// the kernel takes them.
int sendRaw(const QString &path, quint16 port)
{
    QFile file(path);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!file.open(QIODevice::ReadOnly) || !socket.waitForConnected(10000))
        return 1;
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (qint64 n; (n = file.read(block.data(), block.size())) > 0;) {
        socket.write(block.constData(), n);
        // write() only queues in the socket's own buffer. Waiting above 4 MiB keeps the whole file
        // from piling up in memory, and since no event loop runs here, the wait is also what moves
        // the bytes out.
        while (socket.bytesToWrite() > 4 * block.size())
            socket.waitForBytesWritten(10000);
    }
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(10000)) {
    }
    socket.disconnectFromHost();
    return 0;
}

// MB/s of the raw copy: a process of ours sends the file over loopback, this one writes it to `target`.
double rawCopyRate(const QString &source, const QString &target)
{
    QTcpServer server;
    // Port 0 lets the system pick a free port, which the sender then gets on its command line.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return -1;
    QProcess sender;
    // The same executable again: main sees --send and goes straight to sendRaw.
    sender.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--send"), source, QString::number(server.serverPort())});
    if (!server.waitForNewConnection(10000))
        return -1;
    QTcpSocket *socket = server.nextPendingConnection();
    // From the connection on: the sender's start is no part of a copy.
    QElapsedTimer clock;
    clock.start();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    qint64 received = 0;
    // The sender may close while bytes still lie in the socket's buffer, so the loop goes on after
    // the disconnect until they are read. A timeout or a close with nothing left breaks out, and
    // the byte count at the end decides whether the copy was whole.
    while (socket->state() == QAbstractSocket::ConnectedState || socket->bytesAvailable() > 0) {
        if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(10000))
            break;
        const QByteArray chunk = socket->readAll();
        out.write(chunk);
        received += chunk.size();
    }
    // Closed before the clock is read, so flushing the file's buffer belongs to the copy; waiting
    // for the sender to exit does not.
    out.close();
    const double seconds = clock.nsecsElapsed() / 1e9;
    sender.waitForFinished(10000);
    return received == kFileBytes ? kFileBytes / seconds / 1e6 : -1;
}

bool writeRandomFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
    for (qint64 written = 0; written < kFileBytes; written += block.size()) {
        // fillRange counts 32-bit words, not bytes: 4 MiB / 4 = 1,048,576 of them.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    // Comes before any setup, so the sending process makes no temporary home and starts no
    // simulator of its own.
    if (argc > 3 && qstrcmp(argv[1], "--send") == 0) {
        QCoreApplication sender(argc, argv);
        return sendRaw(QString::fromLocal8Bit(argv[2]), quint16(QByteArray(argv[3]).toUInt()));
    }
    // The documents folder (where the client writes) is under HOME: a temporary one for the run.
    QTemporaryDir home;
    // Set before the application object and before any path is looked up; the simulator and curl
    // inherit it as well.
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
    const QRegularExpression ports(QStringLiteral("^command (\\d+) ftp (\\d+) http (\\d+)"));
    QRegularExpressionMatch match;
    // A line such as "command 40001 ftp 40002 http 40003" ends the loop, and the second capture,
    // 40002, is the port used. A simulator that exits or stays silent for 10 s ends it without a
    // match.
    while (!match.hasMatch() && simulator.waitForReadyRead(10000))
        match = ports.match(QString::fromLatin1(simulator.readLine()));
    // The order matters: QFile creates no folders and nothing here makes the drive's folder, so
    // the file can be written only once the simulator is up.
    if (!match.hasMatch() || !writeRandomFile(drives + QStringLiteral("/intern/bench.bin"))) {
        std::fputs("bench_ftp_download: the simulator did not start\n", stderr);
        return 1;
    }
    const quint16 port = quint16(match.captured(2).toUInt());

    FtpClient client;
    client.setServer(QStringLiteral("127.0.0.1"), port);
    QList<double> curlRates, clientRates, rawRates, ratios, rawRatios;
    qint64 peakGrowthKiB = 0;
    // The peak is reset right before each download because the raw copy also receives in this
    // process and would otherwise count. The worst growth of all client downloads is kept.
    const auto ours = [&] {
        ProcessMemory::resetPeak();
        const qint64 rssBefore = ProcessMemory::statusKiB("VmRSS:");
        const double rate = clientRate(client);
        peakGrowthKiB = qMax(peakGrowthKiB, ProcessMemory::statusKiB("VmHWM:") - rssBefore);
        return rate;
    };
    const QString source = drives + QStringLiteral("/intern/bench.bin");
    for (int run = 0; run < kRuns; ++run) {
        // The client runs twice per round, once beside each reference, so each ratio compares
        // neighbours in time. Seven rounds give 14 client rates but 7 of curl and 7 raw.
        const auto [client1, curl] = interleavedPair(
            run, ours, [&] { return curlRate(port, home.filePath(QStringLiteral("curl.bin"))); });
        const auto [client2, raw] = interleavedPair(
            run, ours, [&] { return rawCopyRate(source, home.filePath(QStringLiteral("raw.bin"))); });
        // Tested before anything is stored, since a -1 would distort the ratios and medians.
        if (curl <= 0 || raw <= 0 || client1 <= 0 || client2 <= 0) {
            std::fputs("bench_ftp_download: a download failed\n", stderr);
            return 1;
        }
        curlRates << curl;
        rawRates << raw;
        clientRates << client1 << client2;
        ratios << client1 / curl;
        rawRatios << client2 / raw;
    }
    simulator.terminate();
    simulator.waitForFinished(5000);

    // Medians of the paired ratios, not ratios of the medians: a slow spell of the machine hits
    // both sides of a pair and largely cancels out.
    const RunStats ratio = RunStats::of(ratios), rawRatio = RunStats::of(rawRatios);
    std::printf(
        "download of 256 MiB over loopback, %d interleaved pairs with each reference (min / median / max)\n",
        kRuns);
    std::printf("  app's FTP client  %s\n", qPrintable(RunStats::of(clientRates).text(0, "MB/s")));
    std::printf("  curl              %s\n", qPrintable(RunStats::of(curlRates).text(0, "MB/s")));
    std::printf("  raw loopback copy %s\n", qPrintable(RunStats::of(rawRates).text(0, "MB/s")));
    std::printf("goal: client at least 0.9 x curl, paired: %s -> %s\n", qPrintable(ratio.text(2, "x")),
                ratio.median >= 0.9 ? "met" : "MISSED");
    std::printf("goal: client at least 0.8 x the raw copy, paired: %s -> %s\n",
                qPrintable(rawRatio.text(2, "x")), rawRatio.median >= 0.8 ? "met" : "MISSED");
    std::printf("peak memory growth during a download: %.1f MiB (goal under 16 MiB: %s)\n",
                peakGrowthKiB / 1024.0, peakGrowthKiB < 16 * 1024 ? "met" : "MISSED");
    // A missed goal is only printed; a nonzero exit code means that the measurement itself could
    // not be made.
    return 0;
}
