/*
 * Stores rasterized atlas pages and the index describing them in one folder per group and version,
 * and reads them back with checks at each step. A reader takes the index first and hands its page
 * sizes to readPage, which compares them with the page file's length and header. A writer stores
 * the pages first and the index last. Failures are reported as an empty optional or false, and the
 * object itself holds nothing but its identity and folder, so each call goes to the disk again.
 */
#include "loader/AtlasCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace
{
constexpr quint32 kPageMagic = 0x51564154; // "QVAT"
constexpr int kMaxPageSide = 16384;
// Three 32-bit header fields of 4 bytes each: magic, width, height. It has to change together with
// the header written in writePage, because readPage computes the exact file length from it.
constexpr qint64 kHeaderBytes = 12;

QString indexName()
{
    return QStringLiteral("index.json");
}

// Bounds the sizes read from disk before they are used to compute a file length or allocate an
// image.
bool plausible(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPageSide &&
           size.height() <= kMaxPageSide;
}
} // namespace

AtlasCache::AtlasCache(const QString &group, const QString &version, double scale)
    : _group(group), _version(version), _scale(scale),
      _folder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/atlas/") +
              group + QLatin1Char('/') + version)
{
}

// Parses and checks the whole index but does not look at the page files, so readPage can still
// fail after this returned true.
bool AtlasCache::exists() const
{
    return readIndex().has_value();
}

std::optional<AtlasCache::Index> AtlasCache::readIndex() const
{
    QFile file(_folder + QLatin1Char('/') + indexName());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // The scale must be exactly equal, with no tolerance. A missing or non-numeric one reads as
    // -1, and unreadable JSON gives an empty object whose texts are empty.
    if (root.value(QStringLiteral("group")).toString() != _group ||
        root.value(QStringLiteral("version")).toString() != _version ||
        root.value(QStringLiteral("scale")).toDouble(-1) != _scale)
        return std::nullopt;

    Index index;
    for (const auto &page : root.value(QStringLiteral("pages")).toArray()) {
        // A missing or non-integer side reads as 0, which the check below rejects.
        const QSize size(page.toObject().value(QStringLiteral("width")).toInt(),
                         page.toObject().value(QStringLiteral("height")).toInt());
        if (!plausible(size))
            return std::nullopt;
        index.pageSizes.append(size);
    }
    const QJsonArray entries = root.value(QStringLiteral("textures")).toArray();
    // An index without textures counts as no cache, so writing an empty one does not make exists()
    // true.
    if (entries.isEmpty())
        return std::nullopt;
    for (const auto &value : entries) {
        const QJsonObject o = value.toObject();
        Entry entry{o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("item")).toString(),
                    o.value(QStringLiteral("page")).toInt(-1),
                    QRect(o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt(),
                          o.value(QStringLiteral("width")).toInt(),
                          o.value(QStringLiteral("height")).toInt())};
        // One bad entry discards the whole index, so callers never get a partial atlas. The
        // rectangle must lie fully on its page: on a page 100 wide, x 90 with width 20 is refused.
        // A missing page number reads as -1 and fails here as well.
        if (entry.id.isEmpty() || entry.page < 0 || entry.page >= index.pageSizes.size() ||
            entry.rect.isEmpty() || !QRect(QPoint(0, 0), index.pageSizes[entry.page]).contains(entry.rect))
            return std::nullopt;
        index.entries.append(entry);
    }
    return index;
}

std::optional<QImage> AtlasCache::readPage(int page, const QSize &expected) const
{
    QFile file(pagePath(page));
    // The length is compared before opening, and a missing file has size 0. A page of 2048 by 2048
    // must be exactly 12 + 16777216 = 16777228 bytes, so a truncated or overlong file is refused
    // before any pixel memory is allocated.
    if (!plausible(expected) ||
        file.size() != kHeaderBytes + qint64(expected.width()) * expected.height() * 4 ||
        !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The stream takes just the 12 header bytes from the file, which leaves the file position at
    // the first pixel for the raw read below.
    QDataStream in(&file);
    quint32 magic = 0, width = 0, height = 0;
    in >> magic >> width >> height;
    if (magic != kPageMagic || int(width) != expected.width() || int(height) != expected.height())
        return std::nullopt;
    // 32-bit rows have no padding, so the page is one block.
    QImage image(expected, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() ||
        file.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return std::nullopt;
    return image;
}

bool AtlasCache::writePage(int page, const QImage &image) const
{
    if (!QDir().mkpath(_folder))
        return false;
    // The file holds raw memory, so the format here must stay the same as the one readPage
    // allocates.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // QSaveFile writes to a temporary file and replaces the target only on commit; returning early
    // keeps an earlier page as it was.
    QSaveFile file(pagePath(page));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QDataStream out(&file);
        out << kPageMagic << quint32(pixels.width()) << quint32(pixels.height());
    }
    const auto *bytes = reinterpret_cast<const char *>(pixels.constBits());
    // commit() also fails if an earlier write did, which covers the header written through the
    // stream.
    return file.write(bytes, pixels.sizeInBytes()) == pixels.sizeInBytes() && file.commit();
}

// Call it after every page was written, with pageSizes in page number order, since readers use the
// position in that list as the number passed to readPage.
bool AtlasCache::writeIndex(const Index &index) const
{
    QJsonArray pages;
    for (const QSize &size : index.pageSizes)
        pages.append(
            QJsonObject{{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
    QJsonArray textures;
    for (const Entry &entry : index.entries)
        textures.append(QJsonObject{{QStringLiteral("id"), entry.id},
                                    {QStringLiteral("item"), entry.itemName},
                                    {QStringLiteral("page"), entry.page},
                                    {QStringLiteral("x"), entry.rect.x()},
                                    {QStringLiteral("y"), entry.rect.y()},
                                    {QStringLiteral("width"), entry.rect.width()},
                                    {QStringLiteral("height"), entry.rect.height()}});
    const QJsonObject root{{QStringLiteral("group"), _group},
                           {QStringLiteral("version"), _version},
                           {QStringLiteral("scale"), _scale},
                           {QStringLiteral("pages"), pages},
                           {QStringLiteral("textures"), textures}};
    if (!QDir().mkpath(_folder))
        return false;
    QSaveFile file(_folder + QLatin1Char('/') + indexName());
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(root).toJson()) >= 0 && file.commit();
}

// Deletes the folder of this group and version only; other versions of the group stay on disk.
void AtlasCache::remove() const
{
    QDir(_folder).removeRecursively();
}

QString AtlasCache::pagePath(int page) const
{
    return _folder + QStringLiteral("/page%1.argb").arg(page);
}
