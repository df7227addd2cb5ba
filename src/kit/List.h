#pragma once

#include "kit/KitControl.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QVariantList>

#include <functional>

class ScrollContainer;

// A vertical list of entries in a scroll container, virtualised: renderers exist only for the rows in
// view (plus one on each side) and are handed to other entries while the list scrolls, so a list of
// thousands of entries costs a screenful of rows. Every row is rowHeight() high.
//
// The stock renderer is a button showing the entry's `labelField`, which selects its entry when
// triggered. A list with its own renderers names a factory (makes an empty renderer) and a binder (shows
// an entry in a renderer, again whenever the renderer moves to another entry); a touch released on such a
// renderer (rowReleased; a ListRow reports it by itself) is passed on as rendererTouched unless the list
// is scrolling. `changed` follows every change of the selected index.
class List : public KitControl
{
    Q_OBJECT
public:
    using RendererFactory = std::function<QQuickItem *(List *list)>;
    using RendererBinder = std::function<void(QQuickItem *renderer, const QVariant &entry, int index)>;
    using EntryAt = std::function<QVariant(int index)>;

    List();

    void setDataProvider(const QVariantList &entries);
    // Entries made only when a row shows them: for long lists, whose entries would cost more than rows.
    void setEntries(int count, EntryAt entryAt);
    QVariantList dataProvider() const;
    int count() const { return _count; }
    QVariant entryAt(int index) const;
    void setLabelField(const QString &field) { _labelField = field; }
    QString labelField() const { return _labelField; }
    QString labelOf(const QVariant &entry) const;
    void setItemRenderer(RendererFactory factory, RendererBinder binder);

    // The height of every row; without one set, the first renderer's height.
    void setRowHeight(double height);
    double rowHeight() const;

    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    QVariant selectedItem() const;
    // A renderer's tap: selects its entry and reports the tap.
    void select(int index);

    // True while a drag or a flick moves the rows.
    bool isScrolling() const;
    // Scrolls so that the entry's row is in view at the top (as far as the list goes) over `seconds`.
    void scrollToIndex(int index, double seconds);

    // The renderers in use, in the order of their entries.
    QList<QQuickItem *> renderers() const { return _rows.values(); }
    // The entry a renderer in use shows; -1 for none.
    int indexOf(const QQuickItem *renderer) const { return _indexOf.value(renderer, -1); }
    ScrollContainer *scroller() const { return _scroller; }

    // Renderers call this when a touch is released on them.
    void rowReleased(QQuickItem *renderer);

Q_SIGNALS:
    void changed();
    void itemTriggered(int index);
    // A touch released on a row while the list was not scrolling.
    void rendererTouched(int index);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void dropRenderers();
    void updateRows();
    QQuickItem *takeRenderer();
    void bind(QQuickItem *renderer, int index);
    QQuickItem *makeStockRenderer();
    void bindStockRenderer(QQuickItem *renderer, const QVariant &entry, int index);

    int _count = 0;
    EntryAt _entryAt;
    QString _labelField = QStringLiteral("label");
    RendererFactory _factory;
    RendererBinder _binder;
    double _rowHeight = 0;
    int _selectedIndex = -1;
    ScrollContainer *_scroller;
    QMap<int, QQuickItem *> _rows; // entry index -> renderer
    QHash<const QQuickItem *, int> _indexOf;
    QList<QQuickItem *> _spare;
};
