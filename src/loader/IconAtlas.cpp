/*
 * Turns a list of vector drawings into packed atlas pages, or loads such pages from the disk
 * cache, and hands out single images cut from them. `process` picks the first stage, and a
 * zero-interval timer calls `step`, which works in short slices: rasterize, compose, then store if
 * caching is on, or else load. Success ends in `completed`, a failed load in `cacheLoadFailed`,
 * after which the caller has to add the drawings and process again. Lookups go through two maps
 * from id and item name to positions in the index.
 */
#include "loader/IconAtlas.h"

#include "loader/AtlasImage.h"
#include "loader/AtlasPacker.h"
#include "loader/IconFit.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QPainter>
#include <QSvgRenderer>

namespace
{
// Long enough to get work done, short enough that the window stays responsive between steps.
constexpr qint64 kStepBudgetMs = 8;
} // namespace

IconAtlas::IconAtlas(const QString &group, bool useCache, const QString &version, double scale,
                     QObject *parent)
    : QObject(parent), _group(group), _useCache(useCache), _cache(group, version, scale)
{
    _stepTimer.setSingleShot(true);
    // An interval of 0 fires once the pending events are handled, so input and painting get their
    // turn between steps.
    _stepTimer.setInterval(0);
    connect(&_stepTimer, &QTimer::timeout, this, &IconAtlas::step);
}

bool IconAtlas::cacheExists() const
{
    return _useCache && _cache.exists();
}

void IconAtlas::addDrawing(const QString &file, const QString &symbol, const QString &itemName,
                           const QSizeF &box)
{
    _drawings.append({file, symbol, itemName, box, QImage()});
}

void IconAtlas::process()
{
    if (isProcessing())
        return;
    _next = 0;
    _pages.clear();
    _index = AtlasCache::Index();
    _byId.clear();
    _byItem.clear();
    // Listed drawings are rendered afresh even if a cache exists; the cache is read only when none
    // were added.
    _stage = _drawings.isEmpty() && _useCache ? Stage::Load : Stage::Rasterize;
    scheduleStep();
}

void IconAtlas::scheduleStep()
{
    _stepTimer.start();
}

void IconAtlas::step()
{
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    // The budget is checked between units of work, so one large drawing or the whole of
    // composePages can overrun it.
    while (more && clock.elapsed() < kStepBudgetMs) {
        switch (_stage) {
        case Stage::Rasterize:
            more = rasterizeNext();
            if (!more) {
                _stage = Stage::Compose;
                more = true;
            }
            break;
        case Stage::Compose:
            composePages();
            _stage = _useCache ? Stage::Store : Stage::Idle;
            _next = 0;
            more = _useCache;
            if (!_useCache)
                finish();
            break;
        case Stage::Store:
            more = storeNext();
            if (!more)
                finish();
            break;
        case Stage::Load:
            more = loadNext();
            break;
        case Stage::Idle:
            return;
        }
    }
    // The stage decides, not `more`: a slot that called process during this step may have begun a
    // new run.
    if (_stage != Stage::Idle)
        scheduleStep();
}

bool IconAtlas::rasterizeNext()
{
    if (_next >= _drawings.size())
        return false;
    Drawing &drawing = _drawings[_next++];
    QSvgRenderer renderer(drawing.file);
    // The view box gives the drawing's proportions; without one the renderer's default size stands
    // in.
    QSizeF natural = renderer.viewBoxF().size();
    if (natural.isEmpty())
        natural = renderer.defaultSize();
    if (!renderer.isValid() || natural.isEmpty()) {
        // A missing drawing must not cost the app its other icons: it stays an empty box.
        qWarning() << "IconAtlas: cannot read" << drawing.file;
        natural = drawing.box;
    }
    const QSize pixels = IconFit::pixels(IconFit::fit(natural, drawing.box));
    drawing.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    drawing.image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&drawing.image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return true;
}

void IconAtlas::composePages()
{
    QList<QSize> sizes;
    for (const Drawing &drawing : std::as_const(_drawings))
        sizes.append(drawing.image.size());
    const AtlasPacker::Layout layout = AtlasPacker::pack(sizes);

    AtlasCache::Index index;
    index.pageSizes = layout.pageSizes;
    for (const QSize &size : layout.pageSizes) {
        QImage page(size, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::transparent);
        _pages.append(page);
    }
    // The painters point at the images inside _pages, so the list must not change until they are
    // deleted.
    QList<QPainter *> painters;
    for (QImage &page : _pages)
        painters.append(new QPainter(&page));
    for (qsizetype i = 0; i < _drawings.size(); ++i) {
        const Drawing &drawing = _drawings[i];
        const AtlasPacker::Placement &placement = layout.placements[i];
        // Source mode copies pixels and alpha as they are, without blending.
        painters[placement.page]->setCompositionMode(QPainter::CompositionMode_Source);
        painters[placement.page]->drawImage(placement.rect.topLeft(), drawing.image);
        index.entries.append({textureId(_group, drawing.symbol, drawing.itemName), drawing.itemName,
                              placement.page, placement.rect});
    }
    qDeleteAll(painters);
    // The single images are on the pages now; the drawings stay listed for a later rebuild.
    for (Drawing &drawing : _drawings)
        drawing.image = QImage();
    publishIndex(index);
}

bool IconAtlas::storeNext()
{
    // What an older run left (another factor's pages, perhaps more of them) goes before ours are written.
    if (_next == 0)
        _cache.remove();
    if (_next < _pages.size()) {
        // A failed write is only logged: the pages in memory serve this run and `completed` still
        // follows.
        if (!_cache.writePage(int(_next), _pages[_next]))
            qWarning() << "IconAtlas: cannot store page" << _next << "in" << _cache.folder();
        ++_next;
        return true;
    }
    if (!_cache.writeIndex(_index))
        qWarning() << "IconAtlas: cannot store the index in" << _cache.folder();
    return false;
}

bool IconAtlas::loadNext()
{
    // First call only: readIndex never returns an index without entries, so once it is stored the
    // calls go on to the pages.
    if (_next == 0 && _index.entries.isEmpty()) {
        const auto index = _cache.readIndex();
        if (!index) {
            // The stage is idle before the signal, so step does not go on with this run once the
            // slots return.
            _stage = Stage::Idle;
            _cache.remove();
            Q_EMIT cacheLoadFailed();
            return false;
        }
        _index = *index;
        return true;
    }
    if (_next < _index.pageSizes.size()) {
        const auto page = _cache.readPage(int(_next), _index.pageSizes[_next]);
        if (!page) {
            qWarning() << "IconAtlas: cached page" << _next << "is damaged; rebuilding";
            _stage = Stage::Idle;
            _index = AtlasCache::Index();
            _pages.clear();
            _cache.remove();
            Q_EMIT cacheLoadFailed();
            return false;
        }
        _pages.append(*page);
        ++_next;
        return true;
    }
    const AtlasCache::Index index = _index;
    publishIndex(index);
    _loadedFromCache = true;
    finish();
    return false;
}

void IconAtlas::publishIndex(const AtlasCache::Index &index)
{
    _index = index;
    _byId.clear();
    _byItem.clear();
    // The maps hold positions in _index.entries, so both are rebuilt whenever an index is
    // published.
    for (qsizetype i = 0; i < index.entries.size(); ++i) {
        _byId.insert(index.entries[i].id, i);
        _byItem.insert(index.entries[i].itemName, i);
    }
}

void IconAtlas::finish()
{
    _stage = Stage::Idle;
    Q_EMIT completed();
}

QStringList IconAtlas::textureIds() const
{
    QStringList ids;
    for (const AtlasCache::Entry &entry : _index.entries)
        ids.append(entry.id);
    return ids;
}

QVariant IconAtlas::textureById(const QString &id) const
{
    const auto it = _byId.constFind(id);
    if (it == _byId.constEnd())
        return QVariant();
    const AtlasCache::Entry &entry = _index.entries[*it];
    // A copy of the pixels, so the result does not depend on the page staying in memory.
    return _pages.value(entry.page).copy(entry.rect);
}

QImage IconAtlas::itemImage(const QString &itemName) const
{
    const auto it = _byItem.constFind(itemName);
    if (it == _byItem.constEnd())
        return QImage();
    const AtlasCache::Entry &entry = _index.entries[*it];
    return _pages.value(entry.page).copy(entry.rect);
}

AtlasImage *IconAtlas::createDisplayObject(const QString &itemName, QQuickItem *parent) const
{
    if (!hasItem(itemName))
        qWarning() << "IconAtlas: no item" << itemName;
    // An unknown item still gets an object, built on a null image that draws nothing, so callers
    // need no null check. Without a parent the caller owns it.
    return new AtlasImage(itemImage(itemName), parent);
}

QString IconAtlas::textureId(const QString &group, const QString &symbol, const QString &itemName)
{
    // For group ui and symbol play, item play gives ui/play, while item start gives ui/play:start.
    QString id = group + QLatin1Char('/') + symbol;
    if (itemName != symbol)
        id += QLatin1Char(':') + itemName;
    return id;
}
