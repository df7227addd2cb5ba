#pragma once

#include "kit/KitControl.h"

#include <QVariantList>

// Draws one skin (a batch of filled rectangles and atlas images) at the skin's own size.
class SkinView : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QVariantList skinLayers READ skinLayers NOTIFY skinChanged)
public:
    SkinView();

    Skin skin() const { return _skin; }
    void setSkin(const Skin &skin);
    QVariantList skinLayers() const { return _skin.toVariant(); }

Q_SIGNALS:
    void skinChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/SkinView.qml"); }

private:
    Skin _skin;
};
