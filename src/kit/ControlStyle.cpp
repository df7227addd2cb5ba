/*
 * Builds the fonts and layered drawings that the kit's controls show. Static makers put rectangles
 * and atlas images into a Skin, centred() merges two skins, and toVariant() flattens the layers
 * into maps, asking the atlas for image addresses only at that step.
 */
#include "kit/ControlStyle.h"

#include "kit/Atlas.h"

QFont LabelFormat::font() const
{
    QFont f;
    if (family == QLatin1String("RobotoLight")) {
        f.setFamily(QStringLiteral("Roboto"));
        f.setWeight(QFont::Light);
    } else if (!family.isEmpty()) {
        // An empty family is the application's own font; set as it stands it would be the system's serif.
        f.setFamily(family);
        // The bold flag defaults to true, yet counts for Roboto alone; other families get normal
        // weight.
        f.setWeight(bold && family == QLatin1String("Roboto") ? QFont::Bold : QFont::Normal);
    }
    if (size > 0)
        f.setPixelSize(size);
    return f;
}

Skin Skin::rect(QSizeF size, QColor color)
{
    return {size, {SkinLayer{SkinLayer::Type::Rect, QRectF(QPointF(0, 0), size), color, {}, {}}}};
}

Skin Skin::image(const QString &name, QColor tint)
{
    // The size is read once, here; a skin already built keeps it whatever the atlas loads later.
    const QSizeF size = Atlas::textureSize(name);
    return {size, {SkinLayer{SkinLayer::Type::Image, QRectF(QPointF(0, 0), size), {}, name, tint}}};
}

Skin Skin::boxWithBorder(double ww, double hh, QColor plainColor, QColor borderColor, double borderThickness)
{
    const int w = static_cast<int>(ww);
    const int h = static_cast<int>(hh);
    const int t = static_cast<int>(borderThickness);
    Skin box;
    box.size = QSizeF(w, h);
    box.layers.append(SkinLayer{SkinLayer::Type::Rect, QRectF(0, 0, w, h), borderColor, {}, {}});
    // A 100.9 x 50 box with thickness 2.7 becomes 100 x 50 with an inside of 96 x 46 at (2, 2). A
    // border too thick for the box leaves an inside of size 0, not a negative one.
    box.layers.append(SkinLayer{
        SkinLayer::Type::Rect, QRectF(t, t, qMax(0, w - 2 * t), qMax(0, h - 2 * t)), plainColor, {}, {}});
    return box;
}

Skin Skin::centred(const Skin &base, const Skin &symbol)
{
    Skin out = base;
    // A 24 x 24 symbol on a 100 x 60 base moves by (38, 18). The frame stays the base's, so a
    // larger symbol sticks out.
    const QPointF offset((base.size.width() - symbol.size.width()) / 2,
                         (base.size.height() - symbol.size.height()) / 2);
    for (SkinLayer layer : symbol.layers) {
        layer.rect.translate(offset);
        out.layers.append(layer);
    }
    return out;
}

QVariantList Skin::toVariant() const
{
    QVariantList out;
    for (const SkinLayer &layer : layers) {
        QVariantMap m;
        m.insert(QStringLiteral("x"), layer.rect.x());
        m.insert(QStringLiteral("y"), layer.rect.y());
        m.insert(QStringLiteral("width"), layer.rect.width());
        m.insert(QStringLiteral("height"), layer.rect.height());
        m.insert(QStringLiteral("color"),
                 layer.type == SkinLayer::Type::Rect ? layer.color : QColor(Qt::transparent));
        m.insert(QStringLiteral("source"),
                 layer.type == SkinLayer::Type::Image ? Atlas::url(layer.image, layer.tint) : QString());
        out.append(m);
    }
    return out;
}
