/*
 * Turns each user status event into the widths, colours and texts of the three status segments.
 * The handler reads the record from the shared scanner data, animates the battery and memory
 * widths through their properties and sets the colours together. The setters and setColors()
 * signal only real changes, so a repeated status causes no redraw. The device segment has a colour
 * but no width of its own.
 */
#include "screens/SlideMenuDown.h"

#include "config/DynamicConfig.h"
#include "config/ScannerNumber.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/Tween.h"
#include "locale/LocaleText.h"

#include <cmath>

SlideMenuDown::SlideMenuDown(QQuickItem *view, int, bool) : KitControl(ControlKind::None), _view(view)
{
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::SCANNER_UPDATE_USERSTATUS, this,
                                                        &SlideMenuDown::userstatus_Handler);
}

SlideMenuDown::~SlideMenuDown()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

QColor SlideMenuDown::batteryColorFor(double percent)
{
    // The limit itself still counts as good: 29.9 gives ALERT, 30 gives BATTERY_OK. The memory
    // rule works the same way at 20.
    return percent < 30 ? ALERT : BATTERY_OK;
}

QColor SlideMenuDown::memoryColorFor(double free)
{
    return free < 20 ? ALERT : MEMORY_OK;
}

QColor SlideMenuDown::deviceColorFor(const QString &status)
{
    if (status == QLatin1String("1"))
        return DEVICE_OK;
    if (status == QLatin1String("5") || status == QLatin1String("23"))
        return WARNING;
    // An empty or unknown status ends up here too, so it shows as an alert rather than as fine.
    return ALERT;
}

void SlideMenuDown::initialize()
{
    // Both bars start full, at a third of the width. On a bar 600 wide the labels stand at 0, 200
    // and 400.
    const double w = segmentWidth();
    _batteryWidth = w;
    _memoryWidth = w;
    _batteryLabel = makeLabel(QStringLiteral("LABEL_STATUS_BATTERY"), 0);
    _memoryLabel = makeLabel(QStringLiteral("LABEL_STATUS_MEMORY"), w);
    _deviceLabel = makeLabel(QStringLiteral("LABEL_STATUS_DEVICE"), 2 * w);
    Q_EMIT segmentsChanged();
}

Label *SlideMenuDown::makeLabel(const QString &key, double x)
{
    auto *label = new Label;
    label->addStyleName(QStringLiteral("status-label-Element"));
    label->ensureInitialized();
    label->setText(localeText(key));
    label->setPosition(QPointF(x, 0));
    return addChild(this, label);
}

void SlideMenuDown::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    // segmentWidth is derived from the width alone, so moving the bar up or down signals nothing.
    if (newGeometry.width() != oldGeometry.width())
        Q_EMIT segmentWidthChanged();
}

void SlideMenuDown::setBatteryWidth(double w)
{
    if (w == _batteryWidth)
        return;
    _batteryWidth = w;
    Q_EMIT segmentsChanged();
}

void SlideMenuDown::setMemoryWidth(double w)
{
    if (w == _memoryWidth)
        return;
    _memoryWidth = w;
    Q_EMIT segmentsChanged();
}

// The poll repeats the same status every 10 s: a tween that would move nothing is not started, since a
// running animation alone makes Qt Quick draw a frame. A tween still under way is always taken over.
void SlideMenuDown::tweenWidth(const QString &property, double current, double target)
{
    if (target == current && Tween::tweensOf(this).isEmpty())
        return;
    // The tween writes through the Qt property of this name, so the callers' strings must match
    // the Q_PROPERTY names exactly.
    Tween::to(this, WIDTH_TWEEN_SECONDS, {{property, target}});
}

void SlideMenuDown::setColors(const QColor &battery, const QColor &memory, const QColor &device)
{
    if (battery == _batteryColor && memory == _memoryColor && device == _deviceColor)
        return;
    _batteryColor = battery;
    _memoryColor = memory;
    _deviceColor = device;
    Q_EMIT segmentsChanged();
}

void SlideMenuDown::userstatus_Handler(GlobalEvent &)
{
    // A status can arrive before the bar has been initialized, and the labels used below are
    // created only in initialize().
    ensureInitialized();
    const UserstatusRecord &status = DynamicConfig::instance()->scannerData().userstatus;
    const double w = segmentWidth();
    QColor battery = _batteryColor;

    // A percent that is no number (the scanner sent none) leaves the battery as it is.
    if (const auto percent = scannerNumber(status.battery.percent)) {
        // A percent of -1 switches the text to the power label and leaves bar width and colour as
        // they were.
        if (*percent == -1) {
            _batteryLabel->setText(localeText(QStringLiteral("LABEL_STATUS_POWER")));
        } else {
            _batteryLabel->setText(localeText(QStringLiteral("LABEL_STATUS_BATTERY")));
            battery = batteryColorFor(*percent);
            // With a segment of 200, 25 percent gives a width of 50, and 130 is cut to 100 percent
            // and gives 200.
            tweenWidth(QStringLiteral("batteryWidth"), _batteryWidth, w * qBound(0.0, *percent, 100.0) / 100);
        }
    }

    const double free = status.mounted.free;
    tweenWidth(QStringLiteral("memoryWidth"), _memoryWidth, w * qBound(0.0, free, 100.0) / 100);

    setColors(battery, memoryColorFor(free), deviceColorFor(status.status));
}
