#include "kit/ScreenHeader.h"

#include "kit/ItemTree.h"
#include "kit/TouchQuad.h"

#include <QtMath>

#include <algorithm>
#include <limits>

ScreenHeader::ScreenHeader(double scale) : KitControl(ControlKind::None), _scale(scale)
{
    _quad = addChild(this, new TouchQuad);
    _quad->setZ(-0.5); // above the look's background, below title, items and handle
    setHeight(100 * _scale);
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
    f.setPixelSize(qMax(1, qRound(42 * _scale)));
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
        // A hidden item leaves its neighbours' touch areas whole.
        connect(item, &QQuickItem::visibleChanged, this, &ScreenHeader::layoutItems, Qt::UniqueConnection);
    }
    layoutItems();
}

void ScreenHeader::setTopInset(double pixels)
{
    _topInset = pixels;
    layoutItems();
}

void ScreenHeader::addPoints(QQuickItem *handle)
{
    if (_points)
        removeChild(_points);
    _points = addChild(this, handle);
    handle->setAcceptedMouseButtons(Qt::NoButton); // a touch on the handle is one on the background area
    handle->setAcceptTouchEvents(false);
    // The screen places the handle after adding it; the band above it follows.
    connect(handle, &QQuickItem::yChanged, this, &ScreenHeader::layoutItems);
    layoutItems();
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
    // The band between what covers the top and the handle; at small scales the covered strip takes a
    // large share of the header, so nothing may keep a fixed y.
    const double bandTop = qMin(_topInset, height());
    const double bandBottom = _points && _points->y() > bandTop ? _points->y() : height();
    const double band = bandBottom - bandTop;
    const double margin = _topInset;
    const auto centre = [&](QQuickItem *item) {
        item->setY(bandTop + qMax(0.0, (band - item->height()) / 2));
    };

    double left = margin;
    for (QQuickItem *item : std::as_const(_leftItems)) {
        if (item != _leftItems.first())
            left += _itemGap;
        item->setX(left);
        centre(item);
        left += item->width();
    }
    double right = width() - margin;
    for (auto it = _rightItems.crbegin(); it != _rightItems.crend(); ++it) {
        if (it != _rightItems.crbegin())
            right -= _itemGap;
        right -= (*it)->width();
        (*it)->setX(right);
        centre(*it);
    }
    splitTouchAreas(_leftItems);
    splitTouchAreas(_rightItems);
    // Centred on the header, clear of the items on both sides.
    const double side = qMax(left, width() - right);
    const QRectF area(side, bandTop, qMax(0.0, width() - 2 * side), band);
    if (area != _titleArea) {
        _titleArea = area;
        Q_EMIT titleAreaChanged();
    }
}

// A row's touch areas are larger than its icons and overlap: the one added later, on top, would take
// the touches aimed at its neighbour's icon. Each keeps the side of the gap nearer to itself.
void ScreenHeader::splitTouchAreas(const QList<QQuickItem *> &row)
{
    constexpr double open = std::numeric_limits<double>::infinity();
    QList<KitControl *> shown;
    for (QQuickItem *item : row)
        if (auto *control = qobject_cast<KitControl *>(item); control && control->isVisible())
            shown << control;
    std::sort(shown.begin(), shown.end(), [](KitControl *a, KitControl *b) { return a->x() < b->x(); });
    for (qsizetype i = 0; i < shown.size(); ++i) {
        KitControl *control = shown[i];
        const double left = i > 0 ? (shown[i - 1]->x() + shown[i - 1]->width() + control->x()) / 2 : -open;
        const double right =
            i + 1 < shown.size() ? (control->x() + control->width() + shown[i + 1]->x()) / 2 : open;
        control->setTouchSpan(left - control->x(), right - control->x());
    }
}
