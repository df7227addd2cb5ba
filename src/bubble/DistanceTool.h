#pragma once

#include "bubble/BubbleAngles.h"
#include "bubble/BubbleToolEntries.h"
#include "bubble/SpherePicking.h"

#include <QList>

struct BubbleToolContext;

// "Distance": each counted tap asks the scanner for the tapped point; valid points form a chain, each
// joined to the one before by a line with the distance between the scanner's coordinates.
class DistanceTool
{
public:
    static constexpr double MARKER_RADIUS = 900;

    explicit DistanceTool(const BubbleToolContext &context) : _context(context) {}

    const QList<HotspotEntry> &hotspots() const { return hotspotArray; }
    void clear() { hotspotArray.clear(); }

    void chosen();
    void addHotspots(const SpherePicking::Hit &hit);
    // The scanner's answer to the last point request.
    void pointReply(const QvsPoint &point);
    void undo();

private:
    void sendCommandDistancePoint(const BubbleAngles::Angles &angles);
    void createLineBetween(HotspotEntry &last, const HotspotEntry &previous);
    QObject *addSprite(const QString &text, const QVector3D &anchor);
    void dropLast();

    const BubbleToolContext &_context;
    QList<HotspotEntry> hotspotArray;
};
