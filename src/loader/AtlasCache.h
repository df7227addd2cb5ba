#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The atlases of one group and version on disk, under the app's cache folder: raw page files (loaded
// without decoding) and an index written last, so a cache cut short by a crash never counts as there.
// The index also names the layout factor the pages were rasterized at: pages of another factor would
// show blurred or oversized icons, so they count as no cache and are rebuilt.
class AtlasCache
{
public:
    struct Entry {
        QString id;
        QString itemName;
        int page = 0;
        QRect rect;
    };
    struct Index {
        QList<QSize> pageSizes;
        QList<Entry> entries;
    };

    AtlasCache(const QString &group, const QString &version, double scale);

    QString folder() const { return _folder; }
    bool exists() const;

    // None when the index is missing, of another group, version or scale, or does not fit its pages.
    std::optional<Index> readIndex() const;
    // None when the page file is missing, cut short or of another size than the index says.
    std::optional<QImage> readPage(int page, const QSize &expected) const;

    bool writePage(int page, const QImage &image) const;
    bool writeIndex(const Index &index) const;
    void remove() const;

private:
    QString pagePath(int page) const;

    QString _group;
    QString _version;
    double _scale;
    QString _folder;
};
