#pragma once

#include "config/TextureSource.h"
#include "loader/AtlasCache.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QTimer>

class AtlasImage;
class QQuickItem;

// A group of vector drawings rasterized into transparent atlas pages, or loaded from the pages an
// earlier run cached under the group's name and version at the same layout factor. The work runs in short
// steps on the GUI thread; `completed` always comes after `process` has returned.
class IconAtlas : public QObject, public TextureSource
{
    Q_OBJECT
public:
    IconAtlas(const QString &group, bool useCache, const QString &version, double scale,
              QObject *parent = nullptr);

    bool cacheExists() const;
    // The drawing `file` (an SVG) fitted into `box`, stored as `itemName`; its texture id contains `symbol`.
    void addDrawing(const QString &file, const QString &symbol, const QString &itemName, const QSizeF &box);
    // With drawings added: rasterize them (and store them when the cache is on); without: load the cache.
    void process();
    bool isProcessing() const { return _stage != Stage::Idle; }

    // Texture ids in the order the drawings were added.
    QStringList textureIds() const;
    QVariant textureById(const QString &id) const override;
    QImage itemImage(const QString &itemName) const;
    bool hasItem(const QString &itemName) const { return _byItem.contains(itemName); }
    // A new display object of the item, owned by the caller; an unknown name gives an empty one.
    AtlasImage *createDisplayObject(const QString &itemName, QQuickItem *parent = nullptr) const;

    int pageCount() const { return int(_pages.size()); }
    QImage page(int index) const { return _pages.value(index); }
    bool loadedFromCache() const { return _loadedFromCache; }

Q_SIGNALS:
    void completed();
    // The cache was there but could not be read; it has been removed. Add the drawings and process again.
    void cacheLoadFailed();

private:
    enum class Stage { Idle, Rasterize, Compose, Store, Load };
    struct Drawing {
        QString file, symbol, itemName;
        QSizeF box;
        QImage image;
    };

    void scheduleStep();
    void step();
    bool rasterizeNext();
    void composePages();
    bool storeNext();
    bool loadNext();
    void finish();
    void publishIndex(const AtlasCache::Index &index);
    static QString textureId(const QString &group, const QString &symbol, const QString &itemName);

    QString _group;
    bool _useCache;
    AtlasCache _cache;
    QTimer _stepTimer; // one pending step at a time, also when a notice restarts the work
    Stage _stage = Stage::Idle;
    qsizetype _next = 0;
    QList<Drawing> _drawings;
    AtlasCache::Index _index;
    QList<QImage> _pages;
    QHash<QString, qsizetype> _byId;
    QHash<QString, qsizetype> _byItem;
    bool _loadedFromCache = false;
};
