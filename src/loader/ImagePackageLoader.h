#pragma once

#include <QObject>

// Rasterizes the app's drawings into atlases (or loads them from the cache), publishes them in the
// registry and raises "imagePackageLoadComplete".
class ImagePackageLoader : public QObject
{
    Q_OBJECT
public:
    explicit ImagePackageLoader(QObject *parent = nullptr);
};
