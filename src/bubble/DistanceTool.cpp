/*
 * Builds a chain of measured points from taps. A tap adds a marker and sends a point request, and
 * the reply either joins that marker to the one before it or takes it away again. hotspotArray
 * keeps the entries in tap order, and a reply is applied to the last of them, since it names no
 * entry itself. Undo works on the same end, so the earlier entries keep their lines and texts.
 */
#include "bubble/DistanceTool.h"

#include "bubble/BubbleScene.h"
#include "bubble/BubbleToolContext.h"
#include "bubble/DistanceText.h"
#include "bubble/LabelBitmap.h"
#include "bubble/QvsRequests.h"
#include "locale/LocaleText.h"

#include <cmath>

void DistanceTool::chosen()
{
    BubbleToolContext::toast(QStringLiteral("MSG_FIRST_POINT"));
    _context.undoVisible(!hotspotArray.isEmpty());
}

void DistanceTool::addHotspots(const SpherePicking::Hit &hit)
{
    HotspotEntry entry;
    // The hit point serves only as a direction: scaled to 900 it lies inside the picture's sphere
    // of radius 1000, so the marker stands in front of the picture.
    entry.at = hit.point.normalized() * float(MARKER_RADIUS);
    entry.obj = _context.scene->addMarker(entry.at);
    hotspotArray.append(entry);
    sendCommandDistancePoint(BubbleAngles::twoFace(hit.u, hit.v));
    BubbleToolContext::toast(QStringLiteral("MSG_PLEASE_WAIT"));
}

void DistanceTool::sendCommandDistancePoint(const BubbleAngles::Angles &angles)
{
    BubbleToolContext::sendQvs(
        QvsRequests::point(BubbleToolContext::scannerData(), angles.azimuth, angles.elevation));
}

void DistanceTool::pointReply(const QvsPoint &point)
{
    if (hotspotArray.isEmpty())
        return;
    HotspotEntry &last = hotspotArray.last();
    last.point = point;
    if (!point.valid) {
        // From here `last` refers to a removed entry and must not be used again.
        dropLast();
        BubbleToolContext::toast(QStringLiteral("MSG_POINT_INVALID"));
    } else {
        // A point whose own answer went to another tool has no coordinates to measure from.
        if (hotspotArray.size() >= 2 && hotspotArray.at(hotspotArray.size() - 2).point)
            createLineBetween(last, hotspotArray.at(hotspotArray.size() - 2));
        BubbleToolContext::toast(QStringLiteral("MSG_NEXT_POINT"));
    }
    _context.undoVisible(!hotspotArray.isEmpty());
}

// Both entries must already hold a valid reply, as their points are dereferenced unchecked. The
// line and text are stored in the newer entry, so removing it removes its connection too.
void DistanceTool::createLineBetween(HotspotEntry &last, const HotspotEntry &previous)
{
    const QvsPoint &a = *last.point, &b = *previous.point;
    // Straight-line distance in space: differences of 3, 4 and 12 give 13.
    const double d = std::hypot(BubbleToolContext::coordinate(a.x) - BubbleToolContext::coordinate(b.x),
                                BubbleToolContext::coordinate(a.y) - BubbleToolContext::coordinate(b.y),
                                BubbleToolContext::coordinate(a.z) - BubbleToolContext::coordinate(b.z));
    // The line joins the markers' places on the display radius, so its drawn length says nothing
    // about the measured distance.
    last.line = _context.scene->addLine(last.at, previous.at);
    const DistanceText::UnitNames names{localeText(QStringLiteral("LABEL_METER_SHORT")),
                                        localeText(QStringLiteral("LABEL_FOOT_SHORT")),
                                        localeText(QStringLiteral("LABEL_YARDS_SHORT"))};
    last.label = addSprite(DistanceText::text(d, BubbleToolContext::scannerData().units.currentUnitID, names),
                           (last.at + previous.at) / 2);
}

QObject *DistanceTool::addSprite(const QString &text, const QVector3D &anchor)
{
    return _context.addTextBillboard(text, LabelBitmap::DISTANCE_HEIGHT, anchor);
}

void DistanceTool::undo()
{
    if (hotspotArray.isEmpty())
        return;
    dropLast();
    _context.undoVisible(!hotspotArray.isEmpty());
}

// The list must not be empty. The scene objects go first, because the entry holds the pointers to
// them.
void DistanceTool::dropLast()
{
    const HotspotEntry &last = hotspotArray.last();
    for (QObject *object : {last.obj.data(), last.line.data(), last.label.data()})
        _context.scene->removeObject(object);
    hotspotArray.removeLast();
}
