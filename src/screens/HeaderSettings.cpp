#include "screens/HeaderSettings.h"

#include "config/DynamicConfig.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/LayerFreeze.h"
#include "kit/SkinView.h"

namespace
{
constexpr double kLineHeight = 4;
}

QQuickItem *createHeaderSettings(const QString &title)
{
    const DynamicConfig *config = DynamicConfig::instance();
    const double scale = config->number(QStringLiteral("scale"));
    const QSizeF size(config->number(QStringLiteral("StageWidth")), 90 * scale);
    const QColor active = QColor::fromRgb(QRgb(config->number(QStringLiteral("activeColor"))));

    Skin band = Skin::rect(size, QColor::fromRgb(0xFFFFFFu));
    band.layers.append(Skin::rect(QSizeF(size.width(), kLineHeight), active).layers.first());
    band.layers.last().rect.moveTop(size.height() - kLineHeight);

    auto *background = new SkinView;
    background->setSkin(band);
    auto *label = new Label;
    label->addStyleName(QStringLiteral("settings-label-Header"));
    label->ensureInitialized();
    addChild(background, label);
    label->setText(title);
    label->setPosition(QPointF(10 * scale, 16 * scale));
    LayerFreeze::freeze(background);
    return background;
}
