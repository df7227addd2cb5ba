// Download of a 256 MiB file from the simulator on loopback by the app's FTP client, against curl
// fetching the same file from the same server in the same run. The simulator runs on a thread of
// its own, so the client and curl both meet a server with a whole thread to itself.
#include "ScannerSimulator.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/DownloadPath.h"
#include "network/FtpClient.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace
{
constexpr qint64 kFileBytes = 256LL * 1024 * 1024;

double curlRate(quint16 port, const QString &target)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {"-s", "--disable-epsv", "--ftp-method", "nocwd", "-u", "scans:", "-o", target, "-w",
                "%{size_download} %{time_total}", QStringLiteral("ftp://127.0.0.1:%1/bench.bin").arg(port)});
    if (!curl.waitForFinished(120000) || curl.exitCode() != 0)
        return -1;
    const QList<QByteArray> out = curl.readAllStandardOutput().trimmed().split(' ');
    const double seconds = out.value(1).toDouble();
    return out.value(0).toLongLong() == kFileBytes && seconds > 0 ? kFileBytes / seconds / 1e6 : -1;
}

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
    const bool whole = QFileInfo(DownloadPath::localFile(data.filename)).size() == kFileBytes;
    return result == QLatin1String("226") && whole ? kFileBytes / seconds / 1e6 : -1;
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir documents;
    qputenv("XDG_DOCUMENTS_DIR", documents.path().toUtf8());
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::fputs("bench_ftp_download: curl is not installed (scripts/setup installs it)\n", stderr);
        return 1;
    }

    QThread serverThread;
    SimulatorOptions options;
    options.previewSize = QSize(256, 128);
    auto *sim = new ScannerSimulator(options);
    sim->moveToThread(&serverThread);
    serverThread.start();
    bool started = false;
    QMetaObject::invokeMethod(
        sim, [&] { started = sim->start(); }, Qt::BlockingQueuedConnection);
    if (!started) {
        std::fputs("bench_ftp_download: the simulator did not start\n", stderr);
        return 1;
    }
    QFile file(sim->drivePath(QStringLiteral("intern")) + QStringLiteral("/bench.bin"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
    for (qint64 written = 0; written < kFileBytes; written += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        file.write(block);
    }
    file.close();

    const int runs = 3;
    double curl = 0;
    for (int i = 0; i < runs; ++i)
        curl = qMax(curl, curlRate(sim->ftpPort(), documents.filePath(QStringLiteral("curl.bin"))));

    FtpClient client;
    client.setServer(QStringLiteral("127.0.0.1"), sim->ftpPort());
    ProcessMemory::resetPeak();
    const qint64 rssBefore = ProcessMemory::statusKiB("VmRSS:");
    double ours = 0;
    for (int i = 0; i < runs; ++i)
        ours = qMax(ours, clientRate(client));
    const qint64 peakGrowthKiB = ProcessMemory::statusKiB("VmHWM:") - rssBefore;

    QMetaObject::invokeMethod(
        sim, [sim] { delete sim; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();

    if (curl <= 0 || ours <= 0) {
        std::fputs("bench_ftp_download: a download failed\n", stderr);
        return 1;
    }
    std::printf("download of 256 MiB over loopback by the app's client: %.0f MB/s (best of %d)\n", ours,
                runs);
    std::printf("reference, curl from the same server: %.0f MB/s\n", curl);
    std::printf("ratio client / curl: %.2f (goal at least 0.8: %s)\n", ours / curl,
                ours / curl >= 0.8 ? "met" : "missed");
    std::printf("peak memory growth during the downloads: %.1f MiB (goal under 16 MiB: %s)\n",
                peakGrowthKiB / 1024.0, peakGrowthKiB < 16 * 1024 ? "met" : "missed");
    return 0;
}
