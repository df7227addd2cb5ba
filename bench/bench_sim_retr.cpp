// RETR of a 256 MiB file from the simulator's FTP server to curl on loopback, in interleaved pairs
// with curl reading the same file straight from disk, so the ratio shows what the server costs.
// Goal: the median rate at least 1000 MB/s.
#include "Interleaved.h"
#include "RunStats.h"
#include "ScannerSimulator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cstdio>

namespace
{
constexpr qint64 fileBytes = 256LL * 1024 * 1024;

// Runs curl and gives the bytes it got and its seconds, from its own measurement.
bool runCurl(const QStringList &arguments, qint64 *bytes, double *seconds)
{
    QProcess curl;
    QEventLoop loop;
    // Two signals end the loop because a curl that can't be started reports only errorOccurred;
    // with finished alone the loop would wait forever. A blocking wait is no option, since the
    // server lives in this thread's event loop.
    QObject::connect(&curl, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&curl, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    curl.start(QStringLiteral("curl"),
               QStringList{"-s", "-o", "/dev/null", "-w", "%{size_download} %{time_total}"} + arguments);
    loop.exec(); // the server runs in this loop while curl downloads
    // After a crash the exit code means nothing, so the exit status is tested first.
    if (curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
        return false;
    const QList<QByteArray> out = curl.readAllStandardOutput().trimmed().split(' ');
    *bytes = out.value(0).toLongLong();
    *seconds = out.value(1).toDouble();
    // Zero seconds count as a failure, which keeps the caller from dividing by zero.
    return *bytes > 0 && *seconds > 0;
}

// MB/s of one whole download; -1 when it failed.
double rate(const QStringList &arguments)
{
    qint64 bytes = 0;
    double seconds = 0;
    return runCurl(arguments, &bytes, &seconds) && bytes == fileBytes ? bytes / seconds / 1e6 : -1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::fputs("bench_sim_retr: curl is not installed (scripts/setup installs it)\n", stderr);
        return 1;
    }
    SimulatorOptions options;
    options.previewSize = QSize(256, 128);
    ScannerSimulator sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "bench_sim_retr: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    const QString path = sim.drivePath(QStringLiteral("intern")) + QStringLiteral("/bench.bin");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
    for (qint64 written = 0; written < fileBytes; written += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        file.write(block);
    }
    file.close();

    constexpr int kPairs = 7;
    const QStringList fromDisk{QStringLiteral("file://") + path};
    const QStringList overFtp{
        "--disable-epsv", "--ftp-method",
        "nocwd",          "-u",
        "scans:",         QStringLiteral("ftp://127.0.0.1:%1/bench.bin").arg(sim.ftpPort())};
    QList<double> ftpRates, diskRates, ratios;
    for (int i = 0; i < kPairs; ++i) {
        const auto [ftp, disk] = interleavedPair(
            i, [&] { return rate(overFtp); }, [&] { return rate(fromDisk); });
        if (disk <= 0 || ftp <= 0) {
            std::fputs("bench_sim_retr: a download failed\n", stderr);
            return 1;
        }
        ftpRates << ftp;
        diskRates << disk;
        ratios << ftp / disk;
    }
    const RunStats ftp = RunStats::of(ftpRates);
    std::printf("RETR 256 MiB over loopback, %d interleaved pairs (min / median / max)\n", kPairs);
    std::printf("  simulator's FTP server        %s\n", qPrintable(ftp.text(0, "MB/s")));
    std::printf("  curl reading it from disk     %s\n", qPrintable(RunStats::of(diskRates).text(0, "MB/s")));
    std::printf("  ratio FTP / disk, paired      %s\n", qPrintable(RunStats::of(ratios).text(2, "x")));
    std::printf("goal: at least 1000 MB/s (median): %.0f MB/s -> %s\n", ftp.median,
                ftp.median >= 1000 ? "met" : "MISSED");
    return 0;
}
