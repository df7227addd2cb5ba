#include "buttons/SettingsRow.h"

#include "config/DynamicConfig.h"
#include "kit/Check.h"
#include "kit/Label.h"
#include "kit/SharedTextSize.h"
#include "kit/SkinView.h"

#include <QFontMetricsF>

namespace
{
const QColor kBoxFill = QColor::fromRgb(0xFFFFFFu);
const QColor kBoxBorder = QColor::fromRgb(0xB8B8B8u);
constexpr double kBoxBorderThickness = 2;
// The share of its style's size below which a caption breaks a word too long rather than shrink further.
constexpr double kCaptionFloor = 2.0 / 3;
} // namespace

SettingsRow::SettingsRow() = default;

void SettingsRow::create(const QString &label, const QStringList &content, double height)
{
    if (isCreated())
        return;
    _geometry = RowGeometry::current();
    _rowHeight = _geometry.rowHeight(height);
    setSize(QSizeF(_geometry.stageWidth, _rowHeight));

    _caption = addStyled(new Label, QStringLiteral("settings-label-Element"));
    _caption->setWidth(_geometry.captionWidth());
    // A caption too long for one line wraps, and shrinks only when it does not fit beside the first row
    // even so.
    _caption->setFitHeight(_geometry.captionRoom());
    _caption->setFitFloor(qRound(kCaptionFloor * _caption->format().size));
    _caption->setText(label);
    // At its style's size on one line it sits at the caption place; smaller or on more lines it is
    // centred on the first row.
    const auto place = [this] {
        const bool oneLine = _caption->implicitHeight() <= QFontMetricsF(_caption->font()).height();
        const bool shrunk = _caption->font().pixelSize() < _caption->format().size;
        const double centred = (_geometry.rowHeight() - _caption->implicitHeight()) / 2;
        _caption->setPosition(QPointF(0, oneLine && !shrunk ? _geometry.captionY() : centred));
    };
    place();
    connect(_caption, &QQuickItem::implicitHeightChanged, this, place);

    buildValue(content.value(0));
}

void SettingsRow::shareCaptions(QQuickItem *form, SharedTextSize &group)
{
    for (QQuickItem *child : form->childItems()) {
        if (auto *row = qobject_cast<SettingsRow *>(child)) {
            if (row->caption())
                group.add(row->caption());
        } else {
            shareCaptions(child, group);
        }
    }
}

Skin SettingsRow::getBoxWithBorder(double ww, double hh, QColor plainColor, QColor borderColor,
                                   double borderThickness)
{
    return Skin::boxWithBorder(ww, hh, plainColor, borderColor, borderThickness);
}

void SettingsRow::addValueBox(QSizeF size)
{
    _valueBox = addChild(this, new SkinView);
    _valueBox->setSkin(
        getBoxWithBorder(size.width(), size.height(), kBoxFill, kBoxBorder, kBoxBorderThickness));
    _valueBox->setPosition(QPointF(_geometry.boxX(), 0));
    // The box is added after the caption and may follow the value's controls, so without a
    // negative z it would be painted over them.
    _valueBox->setZ(-1);
}

Check *SettingsRow::addCheck(bool checked)
{
    auto *check = addStyled(new Check, QStringLiteral("check-button"));
    check->setPosition(_geometry.checkPosition());
    check->setChecked(checked);
    return check;
}

void SettingsRow::writeScannerData(const std::function<void(ScannerData &)> &change)
{
    DynamicConfig *config = DynamicConfig::instance();
    // A reference to the registry's own record, not a copy: change() edits it in place, so other
    // readers see the result before setValue() is called.
    ScannerData &data = config->scannerData();
    change(data);
    config->setValue(QStringLiteral("scannerData"), QVariant::fromValue(static_cast<void *>(&data)));
}
