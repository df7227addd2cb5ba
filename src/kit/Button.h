#pragma once

#include "kit/KitControl.h"

#include <QFont>
#include <QVariantList>

// A button with the six states (up, down, hover, disabled, selected, selected-down). Per state a skin
// (stretched to the button), an icon (beside the label) and a label format; a state without its own
// setting falls back as PerState::resolve says. The layout of icon and label is computed here; the look
// only draws what these properties say.
class Button : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY lookChanged)
    Q_PROPERTY(bool labelVisible READ labelVisible NOTIFY lookChanged)
    Q_PROPERTY(QVariantList skinLayers READ skinLayers NOTIFY lookChanged)
    Q_PROPERTY(QSizeF skinSize READ skinSize NOTIFY lookChanged)
    Q_PROPERTY(QVariantList iconLayers READ iconLayers NOTIFY lookChanged)
    Q_PROPERTY(QRectF iconRect READ iconRect NOTIFY lookChanged)
    Q_PROPERTY(QRectF labelRect READ labelRect NOTIFY lookChanged)
    Q_PROPERTY(QFont labelFont READ labelFont NOTIFY lookChanged)
    Q_PROPERTY(QColor labelColor READ labelColor NOTIFY lookChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY lookChanged)
public:
    Button();

    QString label() const { return _label; }
    void setLabel(const QString &label);

    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    // A toggle flips its selection on each trigger.
    void setToggle(bool toggle) { _toggle = toggle; }

    // The item's own settings, which a group or picker applies after the style.
    void setIcon(ButtonState state, const Skin &icon);
    void setSkin(ButtonState state, const Skin &skin);

    // The look of the current state.
    std::optional<Skin> currentSkin() const;
    std::optional<Skin> currentIcon() const;
    std::optional<LabelFormat> currentFormat() const;

    bool labelVisible() const { return _labelVisible && !_label.isEmpty(); }
    QVariantList skinLayers() const;
    QSizeF skinSize() const;
    QVariantList iconLayers() const;
    QRectF iconRect() const { return _iconRect; }
    QRectF labelRect() const { return _labelRect; }
    QFont labelFont() const;
    QColor labelColor() const;
    // The largest pixel size, up to the format's, at which the label fits beside the icon and inside the
    // padding; the label is drawn at it, or at the cap when that is smaller (0: no cap), so that buttons
    // of one list can share a size.
    int ownLabelPixelSize() const { return _ownLabelPixelSize; }
    void setLabelPixelSizeCap(int pixels);

    // Presses and releases as a touch would, for code paths that trigger a button directly.
    void trigger();

Q_SIGNALS:
    void triggered();
    void changed(); // selection changed
    void lookChanged();
    // ownLabelPixelSize() changed.
    void ownLabelPixelSizeChanged();

protected:
    explicit Button(ControlKind kind);
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/Button.qml"); }
    void applyStyle(const ControlStyle &style) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    void setDown(bool down);
    void relayout();
    int fitLabel(const QFont &font, double iconWidth, double gap, double margin) const;

    PerState<Skin> _skins;
    PerState<Skin> _icons;
    PerState<LabelFormat> _formats;
    QString _label;
    bool _labelVisible = true;
    IconPosition _iconPosition = IconPosition::Left;
    double _gap = 0;
    double _paddingLeft = 0;
    double _paddingTop = 0;
    bool _alignLeft = false;
    std::optional<double> _labelWidth;
    bool _selected = false;
    bool _toggle = false;
    bool _down = false;
    bool _hover = false;
    QRectF _iconRect;
    QRectF _labelRect;
    int _ownLabelPixelSize = 0;
    int _labelPixelSizeCap = 0;
};
