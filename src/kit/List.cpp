#include "kit/List.h"

#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/ScrollContainer.h"

List::List() : KitControl(ControlKind::None)
{
    _scroller = addChild(this, new ScrollContainer);
}

void List::setDataProvider(const QVariantList &entries)
{
    _entries = entries;
    const bool dropped = _selectedIndex >= entries.size();
    if (dropped)
        _selectedIndex = -1;
    rebuild();
    if (dropped)
        Q_EMIT changed();
}

QString List::labelOf(const QVariant &entry) const
{
    if (entry.typeId() == QMetaType::QVariantMap)
        return entry.toMap().value(_labelField).toString();
    return entry.toString();
}

void List::setSelectedIndex(int index)
{
    if (index < -1 || index >= _entries.size())
        index = -1;
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    for (int i = 0; i < _renderers.size(); ++i) {
        if (auto *button = qobject_cast<Button *>(_renderers[i]))
            button->setSelected(i == index);
    }
    Q_EMIT changed();
}

QVariant List::selectedItem() const
{
    return _selectedIndex >= 0 ? _entries.value(_selectedIndex) : QVariant();
}

void List::select(int index)
{
    setSelectedIndex(index);
    Q_EMIT itemTriggered(index);
}

QQuickItem *List::stockRenderer(const QVariant &entry, int index)
{
    auto *button = new Button;
    button->ensureInitialized();
    button->setLabel(labelOf(entry));
    button->setSelected(index == _selectedIndex);
    connect(button, &Button::triggered, this, [this, index] { select(index); });
    return button;
}

void List::rebuild()
{
    for (QQuickItem *renderer : std::as_const(_renderers))
        removeChild(renderer);
    _renderers.clear();
    for (int i = 0; i < _entries.size(); ++i) {
        QQuickItem *renderer = _factory ? _factory(this, _entries[i], i) : stockRenderer(_entries[i], i);
        if (renderer)
            _renderers.append(addChild(_scroller->content(), renderer));
    }
    layoutRenderers();
}

void List::layoutRenderers()
{
    double y = 0;
    for (QQuickItem *renderer : std::as_const(_renderers)) {
        renderer->setWidth(width());
        renderer->setPosition(QPointF(0, y));
        y += renderer->height();
    }
    _scroller->updateContentHeight();
    setImplicitHeight(y);
}

void List::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    _scroller->setSize(newGeometry.size());
    if (newGeometry.width() != oldGeometry.width())
        layoutRenderers();
}
