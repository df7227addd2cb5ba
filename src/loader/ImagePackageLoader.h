#pragma once

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

class IconAtlas;

// Rasterizes the app's drawings into atlases (or loads them from the cache), publishes them in the
// registry (`imageDataPackage`, `textureIDs`) and raises "imagePackageLoadComplete". Keep it for the
// whole run: the published atlas is its child.
class ImagePackageLoader : public QObject
{
    Q_OBJECT
public:
    static inline const QString GROUP = QStringLiteral("QV_content");
    static inline const QString VERSION = QStringLiteral("1");

    struct Item {
        QString symbol;
        QString itemName;
        QSizeF box; // already multiplied by `scale` (the home screen logo: by the stage size instead)
    };

    explicit ImagePackageLoader(QObject *parent = nullptr);

    // The items in the order they are added, for the given layout values.
    static QList<Item> items(double scale, double stageWidth, double stageHeight);
    // Where the drawing of a symbol comes from.
    static QString drawingFile(const QString &symbol);

    IconAtlas *atlas() const { return _atlas; }

private:
    void addItems();
    void atlasCompleted();

    IconAtlas *_atlas = nullptr;
};
