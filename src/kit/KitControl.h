#pragma once

#include "kit/ControlStyle.h"

#include <QQuickItem>
#include <QStringList>

// The base of the kit's controls. A control carries a list of style names; `name` is the list joined by
// single blanks, in the order added. When the control first joins a window (directly or with a container
// that joins it) it loads its look, the theme applies its styles (which overwrite what the code set
// before; later settings stay), and initialize() runs. ensureInitialized() does the same without a window,
// for rules that are tested without one.
// Controls take no parent in their constructor: the window notice must reach the finished object, so
// place them with addChild() (ItemTree.h) after construction.
class KitControl : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
public:
    explicit KitControl(ControlKind kind);
    ~KitControl() override;

    ControlKind kind() const { return _kind; }
    void addStyleName(const QString &name);
    QStringList styleNames() const { return _styleNames; }
    QString name() const { return _styleNames.join(QLatin1Char(' ')); }

    void ensureInitialized();

    // The area that takes touches is at least this large, centred on the control.
    void setTouchArea(QSizeF area) { _touchArea = area; }
    QSizeF touchArea() const { return _touchArea; }
    // Where a neighbour's touch area meets this one, each keeps its own side: touches count only between
    // these x positions (the control's own coordinates). No limits at first.
    void setTouchSpan(double left, double right);
    bool contains(const QPointF &point) const override;

Q_SIGNALS:
    void nameChanged();

protected:
    // qrc address of the look; empty for a control without one.
    virtual QString lookUrl() const { return {}; }
    virtual void applyStyle(const ControlStyle &) {}
    virtual void initialize() {}
    // Sizes every kind shares: explicit width, height and y; bounds and touch area for setNaturalSize.
    void applySizes(const ControlStyle &style);
    // The size the control takes while the code sets none: `natural` within the style's bounds.
    void setNaturalSize(QSizeF natural);

    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    ControlKind _kind;
    QStringList _styleNames;
    QSizeF _touchArea;
    double _touchLeft = -std::numeric_limits<double>::infinity();
    double _touchRight = std::numeric_limits<double>::infinity();
    double _minWidth = 0, _minHeight = 0;
    std::optional<double> _maxHeight;
    bool _initialized = false;
    bool _lookLoaded = false;
};
