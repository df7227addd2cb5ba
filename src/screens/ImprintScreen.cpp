/*
 * Stacks the imprint text and the app version in a scroll container below the header. The labels
 * are filled in order, because the version's position depends on the height of the imprint above
 * it.
 */
#include "screens/ImprintScreen.h"

#include "config/DynamicConfig.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollContainer.h"
#include "locale/LocaleText.h"

ImprintScreen::ImprintScreen(QQuickItem *parent) : ScreenFrame(parent)
{
    _variant.thawOnClose = false;
    setBackButtonHandler({});
    setMenuButtonHandler({});
}

void ImprintScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_IMPRINT")));

    const DynamicConfig *config = DynamicConfig::instance();
    const double scale = config->number(QStringLiteral("scale"));
    const double stageWidth = config->number(QStringLiteral("StageWidth"));
    const double headerHeight = 100 * scale;
    _scroll = addChild(this, new ScrollContainer);
    _scroll->setZ(-1); // the header, pulled down, lies over the content
    _scroll->setPosition(QPointF(0, headerHeight));
    _scroll->setSize(QSizeF(stageWidth, config->number(QStringLiteral("StageHeight")) - headerHeight));
    setDragScrollContainer(_scroll);

    _imprint = addLabel(localeText(QStringLiteral("INPUT_IMPRESSUM")));
    _imprint->setPosition(QPointF(10 * scale, 0));
    _version = addLabel(config->text(QStringLiteral("appVersion")));
    // With scale 0.5 and an imprint 400 high the version starts at 410.
    _version->setPosition(QPointF(10 * scale, _imprint->height() + 20 * scale));
    // The list ends with a padding of 20 below the version.
    auto *bottom = addChild(_scroll->content(), new QQuickItem);
    bottom->setY(_version->y() + _version->height());
    bottom->setHeight(20 * scale);
    // Comes last, when the labels and the bottom padding have their places and heights.
    _scroll->updateContentHeight();
}

Label *ImprintScreen::addLabel(const QString &text)
{
    auto *label = new Label;
    label->addStyleName(QStringLiteral("imprint-label"));
    label->ensureInitialized();
    addChild(_scroll->content(), label);
    const DynamicConfig *config = DynamicConfig::instance();
    // Both labels start at 10 * scale, so this width ends them at the stage's right edge: 5 + 635
    // on a stage of 640 with scale 0.5. It is set before the text because initialize() reads the
    // height straight afterwards.
    label->setWidth(config->number(QStringLiteral("StageWidth")) -
                    10 * config->number(QStringLiteral("scale")));
    label->setText(text);
    return label;
}
