/*
 * Collects tapped corners into a pair, paints the pair's window on the sphere's texture and hands
 * a confirmed pair on as the `subscan` record. Between calls areaArray holds at most two entries,
 * each with its own marker in the scene. The clean texture given to begin() is what later wipes a
 * painted window, so begin() has to come before the first corner.
 */
#include "bubble/AreaZoomTool.h"

#include "bubble/AreaSelection.h"
#include "bubble/BubbleAngles.h"
#include "bubble/BubbleScene.h"
#include "bubble/BubbleToolContext.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "events/ScreenId.h"

void AreaZoomTool::begin(const TexturePixels &picture)
{
    areaArray.clear();
    _picture = picture;
}

// Leaves the markers in the scene, unlike dropAreaCorners; the controller clears the scene itself
// before it calls this.
void AreaZoomTool::clear()
{
    areaArray.clear();
    _picture = {};
}

void AreaZoomTool::chosen()
{
    BubbleToolContext::toast(QStringLiteral("MSG_TOP_LEFT_CORNER"));
    _context.undoVisible(!areaArray.isEmpty());
}

void AreaZoomTool::addAreaPoint(const SpherePicking::Hit &hit)
{
    // A third tap opens a new pair: both old corners go first, so the count runs 1, 2, 1, 2.
    if (areaArray.size() >= 2)
        dropAreaCorners();
    const BubbleAngles::Angles angles = BubbleAngles::plain(hit.u, hit.v);
    AreaEntry entry;
    entry.azimuth = angles.azimuth;
    entry.elevation = angles.elevation;
    entry.obj = _context.scene->addMarker(hit.point.normalized() * float(MARKER_RADIUS));
    areaArray.append(entry);
    if (!checkGerade(areaArray.size()))
        BubbleToolContext::toast(QStringLiteral("MSG_BOTTOM_RIGHT_CORNER"));
    else
        drawAreaRectangle();
}

void AreaZoomTool::drawAreaRectangle()
{
    using BubbleAngles::calculatePOSX;
    using BubbleAngles::calculatePOSY;
    BubbleScene *scene = _context.scene;
    const AreaEntry &a = areaArray.at(areaArray.size() - 2);
    AreaEntry &b = areaArray.last();
    b.zero = false;
    TexturePixels copy = TexturePixels::of(scene->texture());
    const auto placement = AreaSelection::placement(
        calculatePOSX(a.azimuth, a.elevation), calculatePOSY(a.azimuth, a.elevation),
        calculatePOSX(b.azimuth, b.elevation), calculatePOSY(b.azimuth, b.elevation), copy.image.size());
    // Corners that share a u or a v enclose nothing: the texture stays unpainted and b.zero false,
    // but both corners remain.
    if (placement.rects.isEmpty())
        return;
    AreaSelection::draw(copy.image, placement.rects, scene->activeColor());
    b.zero = placement.zero;
    scene->setTexture(copy);
    _context.undoVisible(true);
}

// Every corner goes, and the sphere gets the clean picture back.
void AreaZoomTool::dropAreaCorners()
{
    for (const AreaEntry &corner : std::as_const(areaArray))
        _context.scene->removeObject(corner.obj);
    areaArray.clear();
    if (!_picture.isNull())
        _context.scene->setTexture(_picture);
}

void AreaZoomTool::confirmArea()
{
    // A lone corner makes no window: it is dropped, the list is empty and the toast follows. Past
    // the empty check an even count means two entries, so at(1) exists.
    if (!checkGerade(areaArray.size())) {
        _context.scene->removeObject(areaArray.last().obj);
        areaArray.removeLast();
    }
    if (areaArray.isEmpty()) {
        BubbleToolContext::toast(QStringLiteral("MSG_NOTHING_SCAN"));
        return;
    }
    const AreaEntry &a = areaArray.at(0), &b = areaArray.at(1);
    DynamicConfig::instance()->scannerData().subscan =
        AreaSelection::subscan({a.azimuth, a.elevation}, {b.azimuth, b.elevation}, b.zero);
    BusRequests::changeNavigatorScreen(ScreenId::mainMenu);
}

void AreaZoomTool::undo()
{
    if (areaArray.isEmpty())
        return;
    dropAreaCorners();
    _context.undoVisible(false);
}
