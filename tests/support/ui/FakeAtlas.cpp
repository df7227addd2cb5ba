/*
 * Offers textures of chosen sizes in place of the app's image package. The constructor makes one
 * image per name and registers the ids and itself in the registry, where code that needs a texture
 * finds them. Only the sizes carry meaning, as the images' pixels are never filled in. The object
 * must outlive whatever looks up textures through the registry.
 */
#include "support/ui/FakeAtlas.h"

#include "config/DynamicConfig.h"

FakeAtlas::FakeAtlas(const QHash<QString, QSize> &sizes)
{
    QStringList ids;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        // Callers pass the short name: "Yes_icon" is stored and published as
        // "QV_content_Yes_icon".
        const QString id = QStringLiteral("QV_content_") + it.key();
        _textures.insert(id, QImage(it.value(), QImage::Format_ARGB32_Premultiplied));
        ids << id;
    }
    auto *config = DynamicConfig::instance();
    config->setValue(QStringLiteral("textureIDs"), ids);
    // The cast makes the variant hold a plain QObject pointer, the type under which the registry's
    // objects are stored.
    config->setValue(QStringLiteral("imageDataPackage"), QVariant::fromValue(static_cast<QObject *>(this)));
}

FakeAtlas::~FakeAtlas()
{
    // With an empty id list, later code no longer finds these textures announced.
    DynamicConfig::instance()->setValue(QStringLiteral("textureIDs"), QStringList());
}

QVariant FakeAtlas::textureById(const QString &id) const
{
    // Expects the full id with its prefix. An unknown id gives an invalid variant, which a caller
    // can tell from an image.
    auto it = _textures.constFind(id);
    return it == _textures.constEnd() ? QVariant() : QVariant(*it);
}

QHash<QString, QSize> FakeAtlas::styleTextures(double scale)
{
    // Each side is rounded on its own, halves upwards: at scale 0.5 a 55 x 45 box becomes 28 x 23,
    // from 27.5 and 22.5.
    auto box = [scale](int w, int h) { return QSize(qRound(w * scale), qRound(h * scale)); };
    // The keys are short names, ready for the constructor, which adds the prefix.
    return {
        {QStringLiteral("Quad_icon"), box(70, 70)},
        {QStringLiteral("Plus_icon"), box(35, 35)},
        {QStringLiteral("Minus_icon"), box(35, 35)},
        {QStringLiteral("DropDown_icon"), box(35, 35)},
        {QStringLiteral("Yes_icon"), box(40, 40)},
        {QStringLiteral("SlideMenuIcon"), box(55, 45)},
        {QStringLiteral("Play_main_btn_inactive"), box(135, 135)},
        {QStringLiteral("Play_main_btn"), box(135, 135)},
        {QStringLiteral("Pause_main_btn_inactive"), box(135, 135)},
        {QStringLiteral("Pause_main_btn"), box(135, 135)},
        {QStringLiteral("Stop_main_btn_inactive"), box(105, 105)},
        {QStringLiteral("Stop_main_btn"), box(105, 105)},
        {QStringLiteral("Stop_main_btn_disabled"), box(105, 105)},
        {QStringLiteral("BugReport_icon"), box(65, 65)},
    };
}
