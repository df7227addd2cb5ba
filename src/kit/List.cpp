/*
 * Shows many entries with few renderers. updateRows() works out the range in view from the scroll
 * position and the row height, moves renderers outside it to the spares, and binds spare or new
 * ones to the entries left uncovered; scrolling, resizing, new entries and new renderers all lead
 * there. _rows and _indexOf mirror each other and must change together, and between calls a
 * renderer is either in _rows or in _spare. Taps look up their entry through indexOf() when they
 * happen, since a renderer's entry changes as the list scrolls.
 */
#include "kit/List.h"

#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/ListRow.h"
#include "kit/ScrollContainer.h"
#include "kit/Tween.h"

#include <cmath>

List::List() : KitControl(ControlKind::None)
{
    _scroller = addChild(this, new ScrollContainer);
    _scroller->setScrollBarEnabled(true);
    connect(_scroller, &ScrollContainer::scrollYChanged, this, &List::updateRows);
}

void List::setDataProvider(const QVariantList &entries)
{
    setEntries(int(entries.size()), [entries](int index) { return entries[index]; });
}

QVariantList List::dataProvider() const
{
    QVariantList entries;
    entries.reserve(_count);
    for (int i = 0; i < _count; ++i)
        entries.append(_entryAt(i));
    return entries;
}

QVariant List::entryAt(int index) const
{
    return index >= 0 && index < _count ? _entryAt(index) : QVariant();
}

void List::setEntries(int count, EntryAt entryAt)
{
    _count = qMax(0, count);
    _entryAt = std::move(entryAt);
    // A selection still within the new count keeps its index, even if another entry now stands
    // there. When it is dropped, changed() waits until the rows are rebuilt, so receivers find the
    // new entries in place.
    const bool dropped = _selectedIndex >= _count;
    if (dropped)
        _selectedIndex = -1;
    // Every renderer in use shows an entry of the old list: all go back to the spares.
    for (QQuickItem *renderer : std::as_const(_rows)) {
        renderer->setVisible(false);
        _spare.append(renderer);
    }
    _rows.clear();
    _indexOf.clear();
    // A scroll tween still running would carry the list away from the top again.
    Tween::killTweensOf(_scroller);
    _scroller->setScrollY(0);
    updateRows();
    if (dropped)
        Q_EMIT changed();
}

QString List::labelOf(const QVariant &entry) const
{
    if (entry.typeId() == QMetaType::QVariantMap)
        return entry.toMap().value(_labelField).toString();
    return entry.toString();
}

void List::setItemRenderer(RendererFactory factory, RendererBinder binder)
{
    // The spares go too: they came from the old factory, and the new binder may not know their
    // type.
    dropRenderers();
    _factory = std::move(factory);
    _binder = std::move(binder);
    updateRows();
}

void List::setRowHeight(double height)
{
    _rowHeight = height;
    updateRows();
}

double List::rowHeight() const
{
    if (_rowHeight > 0)
        return _rowHeight;
    // Rows in use were sized to this same height, so measuring one gives a steady result while the
    // list scrolls.
    if (!_rows.isEmpty())
        return _rows.first()->height();
    return _spare.isEmpty() ? 0.0 : _spare.first()->height();
}

void List::setSelectedIndex(int index)
{
    // An index outside the list clears the selection: with 5 entries, both 5 and -7 become -1.
    if (index < -1 || index >= _count)
        index = -1;
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    // Only rows in use are updated; a spare stock button gets its selected state when it is next
    // bound.
    for (auto it = _rows.cbegin(); it != _rows.cend(); ++it) {
        if (auto *button = qobject_cast<Button *>(it.value()))
            button->setSelected(it.key() == index);
    }
    Q_EMIT changed();
}

QVariant List::selectedItem() const
{
    return entryAt(_selectedIndex);
}

void List::select(int index)
{
    // Tapping the selected entry again emits no changed(), but itemTriggered() still follows.
    setSelectedIndex(index);
    Q_EMIT itemTriggered(index);
}

bool List::isScrolling() const
{
    return _scroller->isScrolling();
}

void List::scrollToIndex(int index, double seconds)
{
    // With rows 40 high and a scroll limit of 300, entry 9 would start at 360 and is held at 300.
    const double target = qBound(0.0, qMax(0, index) * rowHeight(), _scroller->maxScrollY());
    if (seconds <= 0) {
        _scroller->setScrollY(target);
        return;
    }
    Tween::to(_scroller, seconds, {{QStringLiteral("scrollY"), target}});
}

void List::rowReleased(QQuickItem *renderer)
{
    const int index = indexOf(renderer);
    // A release that ends a drag is no tap, and a renderer among the spares has no entry to
    // report.
    if (index < 0 || isScrolling())
        return;
    Q_EMIT rendererTouched(index);
}

void List::dropRenderers()
{
    for (QQuickItem *renderer : std::as_const(_rows))
        removeChild(renderer);
    for (QQuickItem *renderer : std::as_const(_spare))
        removeChild(renderer);
    _rows.clear();
    _indexOf.clear();
    _spare.clear();
}

QQuickItem *List::takeRenderer()
{
    if (!_spare.isEmpty())
        return _spare.takeLast();
    QQuickItem *renderer = _factory ? _factory(this) : makeStockRenderer();
    if (!renderer)
        return nullptr;
    // Connected once, when the renderer is made; reuse for another entry needs no new connection.
    if (auto *row = qobject_cast<ListRow *>(renderer))
        connect(row, &ListRow::released, this, [this, row] { rowReleased(row); });
    return addChild(_scroller->content(), renderer);
}

void List::bind(QQuickItem *renderer, int index)
{
    _rows.insert(index, renderer);
    _indexOf.insert(renderer, index);
    if (_binder)
        _binder(renderer, _entryAt(index), index);
    else
        bindStockRenderer(renderer, _entryAt(index), index);
    renderer->setVisible(true);
}

void List::updateRows()
{
    const int count = _count;
    // The row height comes from a renderer when none is set: make one to measure.
    if (_rowHeight <= 0 && count > 0 && _rows.isEmpty() && _spare.isEmpty()) {
        if (QQuickItem *probe = takeRenderer()) {
            // Entry 0 gives the probe real content to take its height from. It is then parked as a
            // spare, which the loop below picks up first.
            bind(probe, 0);
            _rows.remove(0);
            _indexOf.remove(probe);
            probe->setVisible(false);
            _spare.append(probe);
        }
    }
    const double rh = rowHeight();
    const double total = rh > 0 ? count * rh : 0.0;
    _scroller->setContentHeight(total);
    setImplicitHeight(total);
    if (rh <= 0)
        return;

    const double top = _scroller->scrollY();
    // One extra row on each side: with rows 40 high, a top of 100 and a list height of 200, the
    // range is 1 to 8, cut to the entries there are.
    const int first = qMax(0, int(std::floor(top / rh)) - 1);
    const int last = qMin(count - 1, int(std::floor((top + height()) / rh)) + 1);
    // Rows out of range are released before new ones are bound, so the loop below can reuse their
    // renderers.
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (it.key() >= first && it.key() <= last && height() > 0) {
            ++it;
            continue;
        }
        it.value()->setVisible(false);
        _indexOf.remove(it.value());
        _spare.append(it.value());
        it = _rows.erase(it);
    }
    if (height() <= 0)
        return;
    for (int i = first; i <= last; ++i) {
        if (_rows.contains(i))
            continue;
        QQuickItem *renderer = takeRenderer();
        if (!renderer)
            return;
        // Sized first: a row's look follows its height, so it is worked out once, for the entry.
        renderer->setPosition(QPointF(0, i * rh));
        renderer->setSize(QSizeF(width(), rh));
        bind(renderer, i);
    }
}

QQuickItem *List::makeStockRenderer()
{
    auto *button = new Button;
    // Applies the styles now, since the button's height may be measured before the list joins a
    // window.
    button->ensureInitialized();
    connect(button, &Button::triggered, this, [this, button] {
        const int index = indexOf(button);
        if (index >= 0)
            select(index);
    });
    return button;
}

void List::bindStockRenderer(QQuickItem *renderer, const QVariant &entry, int index)
{
    // The cast is unchecked, so a factory that makes anything but a Button must come with its own
    // binder.
    auto *button = static_cast<Button *>(renderer);
    button->setLabel(labelOf(entry));
    button->setSelected(index == _selectedIndex);
}

void List::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    _scroller->setSize(newGeometry.size());
    // updateRows() leaves rows that stay in view untouched, so they get their new width here.
    if (newGeometry.width() != oldGeometry.width()) {
        for (QQuickItem *renderer : std::as_const(_rows))
            renderer->setWidth(newGeometry.width());
    }
    if (newGeometry.size() != oldGeometry.size())
        updateRows();
}
