#pragma once

#include "platform/Device.h"

// A device whose every fact a test sets; installed as the Device for the test's lifetime.
class FakeDevice : public Device
{
    Q_OBJECT
public:
    FakeDevice();
    ~FakeDevice() override;

    QString manufacturerText = QStringLiteral("Desktop");
    QString os = QStringLiteral("iPhone OS 8.1");
    QString androidName = QStringLiteral("Android");
    QString androidVersion = QStringLiteral("4.4");
    double screenDpi = 163;
    bool tablet = false;
    QSize window = QSize(540, 960);
    QString currentOrientation = QStringLiteral("default");
    int defaultOrientationRequests = 0;

    QString manufacturer() const override { return manufacturerText; }
    QString osText() const override { return os; }
    QString androidOsName() const override { return androidName; }
    QString androidOsVersion() const override { return androidVersion; }
    double dpi() const override { return screenDpi; }
    bool isTablet() const override { return tablet; }
    QSize windowSize() const override { return window; }
    QString orientation() const override { return currentOrientation; }
    void keepRunningInBackground() override {}
    void keepDefaultOrientation() override { ++defaultOrientationRequests; }

    // The platform announces a turn: the device has turned, then the notice comes.
    void turnTo(const QString &orientation)
    {
        currentOrientation = orientation;
        Q_EMIT orientationChanging(orientation);
    }
};
