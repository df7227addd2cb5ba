#pragma once

#include "kit/KitControl.h"

#include <QColor>
#include <QPointer>

class GlobalEvent;
class Label;

// The status bar across the top edge: battery, free memory of the current drive and device status as
// three coloured segments, redrawn on every "scannerUpdateUserstatus". Parked at y -50 so that its lowest
// 10 pixels stay in view; only the screens move it. It has no slide of its own: side and uncover flag
// are kept for the drawers' common constructor and play no part.
class SlideMenuDown : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(double segmentWidth READ segmentWidth NOTIFY segmentWidthChanged)
    Q_PROPERTY(double batteryWidth READ batteryWidth WRITE setBatteryWidth NOTIFY segmentsChanged)
    Q_PROPERTY(double memoryWidth READ memoryWidth WRITE setMemoryWidth NOTIFY segmentsChanged)
    Q_PROPERTY(QColor batteryColor READ batteryColor NOTIFY segmentsChanged)
    Q_PROPERTY(QColor memoryColor READ memoryColor NOTIFY segmentsChanged)
    Q_PROPERTY(QColor deviceColor READ deviceColor NOTIFY segmentsChanged)
public:
    static constexpr double HEIGHT = 60;
    static constexpr double PARKED_Y = -50;
    static constexpr double WIDTH_TWEEN_SECONDS = 1.0;
    static inline const QColor BACKGROUND{0xB5, 0xB8, 0xB8};
    static inline const QColor BATTERY_OK{0x00, 0x6B, 0xB3};
    static inline const QColor MEMORY_OK{0x3C, 0xA1, 0x43};
    static inline const QColor DEVICE_OK{0x07, 0x78, 0x3A};
    static inline const QColor WARNING{0xFF, 0x99, 0x00};
    static inline const QColor ALERT{0xCC, 0x00, 0x00};

    SlideMenuDown(QQuickItem *view, int side, bool uncover = true);
    ~SlideMenuDown() override;

    // The colour rules.
    static QColor batteryColorFor(double percent);
    static QColor memoryColorFor(double free);
    static QColor deviceColorFor(const QString &status);

    double segmentWidth() const { return width() / 3; }
    double batteryWidth() const { return _batteryWidth; }
    void setBatteryWidth(double w);
    double memoryWidth() const { return _memoryWidth; }
    void setMemoryWidth(double w);
    QColor batteryColor() const { return _batteryColor; }
    QColor memoryColor() const { return _memoryColor; }
    QColor deviceColor() const { return _deviceColor; }

    Label *batteryLabel() const { return _batteryLabel; }
    Label *memoryLabel() const { return _memoryLabel; }
    Label *deviceLabel() const { return _deviceLabel; }

    void userstatus_Handler(GlobalEvent &event);

Q_SIGNALS:
    void segmentsChanged();
    void segmentWidthChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/screens/SlideMenuDown.qml"); }
    void initialize() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    Label *makeLabel(const QString &key, double x);
    void tweenWidth(const QString &property, double current, double target);
    void setColors(const QColor &battery, const QColor &memory, const QColor &device);

    QPointer<QQuickItem> _view;
    double _batteryWidth = 0;
    double _memoryWidth = 0;
    QColor _batteryColor = BATTERY_OK;
    QColor _memoryColor = MEMORY_OK;
    QColor _deviceColor = DEVICE_OK;
    Label *_batteryLabel = nullptr;
    Label *_memoryLabel = nullptr;
    Label *_deviceLabel = nullptr;
};
