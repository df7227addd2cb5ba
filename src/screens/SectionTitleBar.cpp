#include "screens/SectionTitleBar.h"

#include "config/DynamicConfig.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/SkinView.h"

SectionTitleBar::SectionTitleBar()
{
    const DynamicConfig *config = DynamicConfig::instance();
    const double scale = config->number(QStringLiteral("scale"));
    const QSizeF size(config->number(QStringLiteral("StageWidth")), kHeight * scale);
    const QColor active = QColor::fromRgb(QRgb(config->number(QStringLiteral("activeColor"))));
    setSize(size);

    Skin band = Skin::rect(size, QColor::fromRgb(0xFFFFFFu));
    band.layers.append(Skin::rect(QSizeF(size.width(), kLine), active).layers.first());
    band.layers.last().rect.moveTop(size.height() - kLine);
    auto *background = new SkinView;
    background->setSkin(band);
    addChild(this, background);

    _title = new Label;
    _title->addStyleName(QStringLiteral("settings-label-Header"));
    addChild(this, _title);
    _title->ensureInitialized();
    _title->setPosition(QPointF(10 * scale, 16 * scale));
}

void SectionTitleBar::setTitle(const QString &title)
{
    _title->setText(title);
}

QString SectionTitleBar::title() const
{
    return _title->text();
}
