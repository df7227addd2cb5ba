/*
 * Prepares a control when it joins a window: itemChange() loads the look, then ensureInitialized()
 * applies the theme's styles and runs initialize(), and flags keep both from happening twice.
 * Styles leave their bounds through applySizes(), and setNaturalSize() holds later measurements
 * within them.
 */
#include "kit/KitControl.h"

#include "kit/LookLoader.h"
#include "kit/Theme.h"

KitControl::KitControl(ControlKind kind) : _kind(kind) {}

KitControl::~KitControl()
{
    // Done here, while the KitControl part still exists; left to the base destructors, the look
    // would outlive the properties it is bound to.
    LookLoader::dropLooks(this);
}

void KitControl::addStyleName(const QString &name)
{
    _styleNames.append(name);
    Q_EMIT nameChanged();
}

void KitControl::ensureInitialized()
{
    if (_initialized)
        return;
    _initialized = true;
    if (_kind != ControlKind::None) {
        for (const ControlStyle &style : Theme::instance()->stylesFor(*this))
            applyStyle(style);
    }
    initialize();
}

void KitControl::applySizes(const ControlStyle &style)
{
    if (style.minWidth)
        _minWidth = *style.minWidth;
    if (style.minHeight)
        _minHeight = *style.minHeight;
    if (style.width)
        setWidth(*style.width);
    if (style.height)
        setHeight(*style.height);
    if (style.y)
        setY(*style.y);
    if (style.maxHeight)
        _maxHeight = style.maxHeight;
    if (!style.touchArea.isEmpty())
        _touchArea = style.touchArea;
}

void KitControl::setNaturalSize(QSizeF natural)
{
    double h = qMax(natural.height(), _minHeight);
    // The maximum wins over the minimum: natural 50 with minimum 60 and maximum 40 gives 40.
    if (_maxHeight)
        h = qMin(h, *_maxHeight);
    setImplicitSize(qMax(natural.width(), _minWidth), h);
}

void KitControl::setTouchSpan(double left, double right)
{
    _touchLeft = left;
    _touchRight = right;
}

bool KitControl::contains(const QPointF &point) const
{
    // A control 40 wide with a touch area 60 wide takes x from -10 to 50.
    const double w = qMax(width(), _touchArea.width());
    const double h = qMax(height(), _touchArea.height());
    const QRectF area((width() - w) / 2, (height() - h) / 2, w, h);
    // The right limit is excluded, so a boundary shared by two neighbours belongs to one of them.
    return area.contains(point) && point.x() >= _touchLeft && point.x() < _touchRight;
}

void KitControl::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange || !value.window)
        return;
    if (!_lookLoaded) {
        _lookLoaded = true;
        const QString url = lookUrl();
        if (!url.isEmpty())
            LookLoader::load(this, url);
    }
    ensureInitialized();
}
