#include "kit/ScreenHeader.h"

#include "config/DynamicConfig.h"
#include "kit/ItemTree.h"
#include "kit/TouchQuad.h"

#include <QtMath>

namespace
{
double layoutScale()
{
    return DynamicConfig::instance()->number(QStringLiteral("scale"));
}
} // namespace

ScreenHeader::ScreenHeader() : KitControl(ControlKind::None)
{
    _quad = addChild(this, new TouchQuad);
    _quad->setZ(-0.5); // above the look's background, below title, items and handle
    setHeight(100 * layoutScale());
}

void ScreenHeader::setTitle(const QString &title)
{
    if (_title == title)
        return;
    _title = title;
    Q_EMIT titleChanged();
}

QFont ScreenHeader::titleFont() const
{
    QFont f(QStringLiteral("Roboto"));
    f.setWeight(QFont::Light);
    f.setPixelSize(qMax(1, qRound(42 * layoutScale())));
    return f;
}

QColor ScreenHeader::titleColor() const
{
    return QColor(0x72, 0x73, 0x74);
}

void ScreenHeader::setLeftItems(const QList<QQuickItem *> &items)
{
    _leftItems = items;
    adopt(items);
}

void ScreenHeader::setRightItems(const QList<QQuickItem *> &items)
{
    _rightItems = items;
    adopt(items);
}

void ScreenHeader::setItemGap(double gap)
{
    _itemGap = gap;
    layoutItems();
}

void ScreenHeader::adopt(const QList<QQuickItem *> &items)
{
    for (QQuickItem *item : items) {
        addChild(this, item);
        connect(item, &QQuickItem::widthChanged, this, &ScreenHeader::layoutItems, Qt::UniqueConnection);
    }
    layoutItems();
}

void ScreenHeader::addPoints(QQuickItem *handle)
{
    if (_points)
        removeChild(_points);
    _points = addChild(this, handle);
    handle->setAcceptedMouseButtons(Qt::NoButton); // a touch on the handle is one on the background area
    handle->setAcceptTouchEvents(false);
}

void ScreenHeader::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    _quad->setSize(newGeometry.size());
    if (newGeometry.width() != oldGeometry.width())
        layoutItems();
}

void ScreenHeader::layoutItems()
{
    // Items keep the y their style gives them; the header only lines them up across.
    double x = 0;
    for (QQuickItem *item : std::as_const(_leftItems)) {
        item->setX(x);
        x += item->width() + _itemGap;
    }
    x = width();
    for (auto it = _rightItems.crbegin(); it != _rightItems.crend(); ++it) {
        x -= (*it)->width();
        (*it)->setX(x);
        x -= _itemGap;
    }
}
