/*
 * Builds a title band in two steps: the constructor sizes it from the configured stage width and
 * scale, loads its look and adds the title label, then createHeaderSettings sets the text and
 * freezes the finished bar.
 */
#include "screens/SectionTitleBar.h"

#include "config/DynamicConfig.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/LayerFreeze.h"
#include "kit/LookLoader.h"

SectionTitleBar *SectionTitleBar::createHeaderSettings(const QString &title)
{
    auto *bar = new SectionTitleBar;
    bar->setTitle(title);
    LayerFreeze::freeze(bar); // drawn from one cached texture; a new title still shows at once
    return bar;
}

SectionTitleBar::SectionTitleBar()
{
    auto *config = DynamicConfig::instance();
    const double scale = config->number(QStringLiteral("scale"));
    setSize(QSizeF(config->number(QStringLiteral("StageWidth")), kHeight * scale));
    LookLoader::load(this, QStringLiteral("qrc:/qv/screens/SectionTitleBar.qml"));
    _title = new Label;
    _title->addStyleName(QStringLiteral("settings-label-Header"));
    addChild(this, _title);
    _title->ensureInitialized();
    // The offsets grow with the band: at a scale of 0.5 the title sits at (5, 8) in a band 45
    // high.
    _title->setPosition(QPointF(10 * scale, 16 * scale));
}

SectionTitleBar::~SectionTitleBar()
{
    LookLoader::dropLooks(this);
}

void SectionTitleBar::setTitle(const QString &title)
{
    _title->setText(title);
}

QString SectionTitleBar::title() const
{
    return _title->text();
}
