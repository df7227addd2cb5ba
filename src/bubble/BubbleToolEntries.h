#pragma once

#include "config/ScannerRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector3D>

#include <optional>

// The entries of the bubble view tools' lists; the objects are handles of the scene (BubbleScene).

// A distance point.
struct HotspotEntry {
    QPointer<QObject> obj; // the marker
    QVector3D at;          // where the marker stands, in the bubble view's frame
    std::optional<QvsPoint> point;
    QPointer<QObject> line;  // to the previous marker
    QPointer<QObject> label; // the distance billboard
};

// An area corner, by the plain rule.
struct AreaEntry {
    double azimuth = 0;
    double elevation = 0;
    QPointer<QObject> obj;
    bool zero = false; // on the second corner: the pair crosses the picture's left and right edges
};

// A label, by the two-face rule.
struct LabelEntry {
    QString name;
    double azimuth = 0;
    double elevation = 0;
    QPointer<QObject> obj;
    QPointer<QObject> label;
    // Added by the operator while this picture is shown: undo takes it back without asking.
    bool addedHere = false;
};
