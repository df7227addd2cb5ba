#pragma once

#include "kit/KitControl.h"

#include <QColor>

// A display object of one atlas item, at the item's size, tinted when a tint is given.
class AtlasImage : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source CONSTANT)
public:
    explicit AtlasImage(const QString &name, QColor tint = QColor());

    QString imageName() const { return _name; }
    QString source() const;

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/AtlasImage.qml"); }

private:
    QString _name;
    QColor _tint;
};
