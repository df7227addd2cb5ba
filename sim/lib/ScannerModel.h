#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// What the simulated scanner knows and does: identity, settings, drives, the scan in progress,
// the labels of each scan and the message box it has raised. No sockets here.
class ScannerModel : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Scanning, Paused, Finished, Aborted };
    Q_ENUM(State)

    struct Drive {
        QString id; // "intern", "usb1", "usb2"
        bool mounted = false;
        double freePercent = 0;
        QString dev, mountpoint;
    };

    struct Label {
        QString name;
        QString azimuth, elevation; // as the client sent them
        int col = 0, row = 0, line = 0, pixel = 0;
    };

    struct MessageBox {
        QString typ = QStringLiteral("Error");
        QString buttons = QStringLiteral("ok"); // comma-separated words
        QString err = QStringLiteral("100");
        QString text = QStringLiteral("Something went wrong");
    };

    struct Resolution {
        QString id, name, quality, inc, rps, hz;
        int timeSec = 0;
    };

    struct ScanResult {
        QString drive, path, scan;
        int errors = 0, warnings = 0;
    };

    explicit ScannerModel(QObject *parent = nullptr);

    // identity
    QString modelNumber() const { return _model; }
    void setModelNumber(const QString &model) { _model = model; }
    QString typeText() const; // family name in lower case and the model number
    QString serial() const { return _serial; }
    void setSerial(const QString &serial) { _serial = serial; }
    QString firmware() const { return _firmware; }
    void setFirmware(const QString &version) { _firmware = version; }
    bool hasCompensator() const { return _compensator; }
    void setCompensator(bool on) { _compensator = on; }
    QList<Resolution> resolutions() const { return _resolutions; }
    const Resolution *findResolution(const QString &id, const QString &quality) const;
    QString cameras() const { return _cameras; }
    QString thermalCameras() const { return _thermalCameras; }

    // config (values as the command line carries them)
    QString unit() const { return _unit; }
    QString temperatureUnit() const { return _temperature; }
    QString language() const { return _language; }
    QString showAdd() const { return _showAdd; }
    static QStringList units();
    bool setUnit(const QString &unit);
    bool setTemperatureUnit(const QString &unit);
    bool setLanguage(const QString &language);
    // The scanner's clock, set by the clock command ("DD.MM.YYYY", "hh.mm.ss").
    bool setClock(const QString &date, const QString &time);
    QDateTime clock() const;

    // the user settings that "-memorize" stores
    static QStringList userSettingNames();
    QMap<QString, QString> userSettings() const { return _settings; }
    QString userSetting(const QString &name) const { return _settings.value(name); }
    void setUserSetting(const QString &name, const QString &value);

    // drives and power
    QList<Drive> drives() const { return _drives; }
    Drive drive(const QString &id) const;
    void setDriveMounted(const QString &id, bool mounted);
    void setDriveFree(const QString &id, double percent);
    int batteryPercent() const { return _battery; }
    void setBatteryPercent(int percent) { _battery = percent; }

    // the scan
    State state() const { return _state; }
    int progress() const; // 0..100
    int step() const;     // -1 when no scan runs
    QString stepInfo() const;
    // Simulated length of a scan; 0 takes the resolution's time.
    void setScanDurationMs(int ms) { _scanDurationMs = ms; }
    // Starts a scan with the options of a "scan" line; "" on success, else the refusal text.
    QString startScan(const QMap<QString, QString> &options);
    bool togglePause(); // false when no scan runs
    bool abortScan();   // false when no scan runs
    void finishScan();  // the scan ends now, as if its time was up
    ScanResult lastScan() const { return _lastScan; }
    // Status code the command server reports: 0 idle, 2 scanning, 5 paused, 1 once after a scan has finished
    // or was aborted.
    QString takeStatusCode();

    // labels per scan, keyed by the scan's folder and name
    QList<Label> labels(const QString &path, const QString &file) const;
    Label addLabel(const QString &path, const QString &file, const QString &name, double azimuth,
                   double elevation, const QString &azimuthText, const QString &elevationText);
    bool deleteLabel(const QString &path, const QString &file, int index);

    // the message box on the scanner's display; it holds a running scan until it is answered
    bool hasMessageBox() const { return _boxActive; }
    MessageBox messageBox() const { return _box; }
    void openMessageBox(const MessageBox &box);
    // The operator's answer ("ignore", "abort", "3"); gives the event word, "" when no box is open.
    QString answerMessageBox(const QString &answer);

Q_SIGNALS:
    void stateChanged(ScannerModel::State state);
    // A scan ended by itself: its picture and file belong on the drive now.
    void scanCompleted(const ScannerModel::ScanResult &result);

private:
    void setState(State state);
    void completeScan();
    void memorize(const QMap<QString, QString> &options, const QString &driveId);
    static QString nextName(const QString &name);
    qint64 elapsedScanMs() const;

    QString _model = QStringLiteral("7350");
    QString _serial = QStringLiteral("S7350-0421");
    QString _firmware = QStringLiteral("9.2.4");
    bool _compensator = true;
    QList<Resolution> _resolutions;
    QString _cameras = QStringLiteral("x-eye,x-eye + glowfill,p-eye");
    QString _thermalCameras = QStringLiteral("0,1,2,3");

    QString _unit = QStringLiteral("meter");
    QString _temperature = QStringLiteral("c");
    QString _language = QStringLiteral("en");
    QString _showAdd = QStringLiteral("1");
    qint64 _clockOffsetMs = 0;

    QMap<QString, QString> _settings;
    QList<Drive> _drives;
    int _battery = 87;

    State _state = State::Idle;
    bool _endUnreported = false;
    int _scanDurationMs = 0;
    int _currentScanMs = 0;
    qint64 _scanDoneMs = 0; // elapsed time banked before the last pause
    QElapsedTimer _scanClock;
    QTimer _scanTimer;
    QMap<QString, QString> _scanOptions;
    ScanResult _lastScan;

    QMap<QString, QList<Label>> _labels;
    MessageBox _box;
    bool _boxActive = false;
    bool _heldByBox = false; // the box paused the scan, the answer resumes it
};
