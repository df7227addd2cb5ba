#pragma once

#include "kit/KitControl.h"

#include <QList>
#include <QVariantList>

#include <functional>

class ScrollContainer;

// A vertical list of entries in a scroll container. Each entry is drawn by an item renderer that the
// renderer factory makes for it (the stock renderer is a button showing the entry's `labelField`);
// a renderer reports a tap with List::select. `changed` follows every change of the selected index.
class List : public KitControl
{
    Q_OBJECT
public:
    using RendererFactory = std::function<QQuickItem *(List *list, const QVariant &entry, int index)>;

    List();

    void setDataProvider(const QVariantList &entries);
    QVariantList dataProvider() const { return _entries; }
    void setLabelField(const QString &field) { _labelField = field; }
    QString labelField() const { return _labelField; }
    QString labelOf(const QVariant &entry) const;
    void setItemRendererFactory(RendererFactory factory) { _factory = std::move(factory); }

    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    QVariant selectedItem() const;
    // A renderer's tap: selects its entry and reports the tap.
    void select(int index);

    QList<QQuickItem *> renderers() const { return _renderers; }
    ScrollContainer *scroller() const { return _scroller; }

Q_SIGNALS:
    void changed();
    void itemTriggered(int index);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void rebuild();
    void layoutRenderers();
    QQuickItem *stockRenderer(const QVariant &entry, int index);

    QVariantList _entries;
    QString _labelField = QStringLiteral("label");
    RendererFactory _factory;
    int _selectedIndex = -1;
    ScrollContainer *_scroller;
    QList<QQuickItem *> _renderers;
};
