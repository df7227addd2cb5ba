#include "loader/ImagePackageLoader.h"

ImagePackageLoader::ImagePackageLoader(QObject *parent) : QObject(parent) {}
