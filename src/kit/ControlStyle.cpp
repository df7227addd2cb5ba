#include "kit/ControlStyle.h"

#include "kit/Atlas.h"

QFont LabelFormat::font() const
{
    QFont f;
    if (family == QLatin1String("RobotoLight")) {
        f.setFamily(QStringLiteral("Roboto"));
        f.setWeight(QFont::Light);
    } else {
        f.setFamily(family);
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
    const QSizeF size = Atlas::textureSize(name);
    return {size, {SkinLayer{SkinLayer::Type::Image, QRectF(QPointF(0, 0), size), {}, name, tint}}};
}

Skin Skin::centred(const Skin &base, const Skin &symbol)
{
    Skin out = base;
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
