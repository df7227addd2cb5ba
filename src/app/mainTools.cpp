// The bubble view's tools: what `main` does with a tap under "Distance", "Mark" and "AreaZoom", with the
// scanner's answers, the label dialog and undo.
#include "app/main.h"

#include "bubble/AreaSelection.h"
#include "bubble/BubbleScene.h"
#include "bubble/DistanceText.h"
#include "bubble/LabelBitmap.h"
#include "bubble/NumberText.h"
#include "bubble/PictureLoader.h"
#include "bubble/QvsRequests.h"
#include "bubble/TextBillboard.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "locale/LocaleText.h"

#include <cmath>

namespace
{
// Picked points are scaled to this distance from the origin, so a hit at (0, 0, -500) puts its
// marker at (0, 0, -900).
constexpr double kDistanceMarkerRadius = 900;
constexpr double kAreaMarkerRadius = 990;
constexpr double kLabelPlacingRadius = 900; // calculateCoordinates puts it 100 nearer: 800

GlobalEventDispatcher *bus()
{
    return GlobalEventDispatcher::instance();
}

ScannerData &scannerData()
{
    return DynamicConfig::instance()->scannerData();
}

// Takes a message key, not finished text: the key is translated here, so listeners to the event
// receive wording they can show as it is.
void toast(const QString &key)
{
    bus()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST, QVariantMap{{QStringLiteral("msg"), localeText(key)}});
}

// Only announces the wanted state and remembers nothing. Code that changes the list behind the
// current tool has to call this again, or the undo button no longer matches what can be undone.
void undoVisible(bool visible)
{
    bus()->dispatchEvent(GlobalEvent::UNDO_VISIBLE, QVariantMap{{QStringLiteral("visible"), visible}});
}

double coordinate(const QString &text)
{
    return text.trimmed().toDouble();
}
} // namespace

namespace qv
{

// The two branches mirror each other: a handler added to one has to be added to the other, or it
// stays registered after the tools stop listening.
void main::listenForTools(bool listen)
{
    auto *b = bus();
    if (listen) {
        b->addEventListener(GlobalEvent::SCANNER_PANORAMA_ORDER, this, &main::panoramaOrder_Handler);
        b->addEventListener(GlobalEvent::SCANNER_UPDATE_POINT, this, &main::panoramaPoint_Handler);
        b->addEventListener(GlobalEvent::SCANNER_UPDATE_LABEL, this, &main::panoramaLabel_Handler);
        b->addEventListener(GlobalEvent::UNDO_CLICK, this, &main::undoClick_Handler);
        b->addEventListener(GlobalEvent::DIALOG_CLOSE_DIALOG_INPUT, this, &main::dialogInputClose_Handler);
    } else {
        b->removeEventListener(GlobalEvent::SCANNER_PANORAMA_ORDER, this, &main::panoramaOrder_Handler);
        b->removeEventListener(GlobalEvent::SCANNER_UPDATE_POINT, this, &main::panoramaPoint_Handler);
        b->removeEventListener(GlobalEvent::SCANNER_UPDATE_LABEL, this, &main::panoramaLabel_Handler);
        b->removeEventListener(GlobalEvent::UNDO_CLICK, this, &main::undoClick_Handler);
        b->removeEventListener(GlobalEvent::DIALOG_CLOSE_DIALOG_INPUT, this, &main::dialogInputClose_Handler);
    }
}

// Shared exit for the point, add-label and delete-label requests. The text built by QvsRequests
// travels as the parameters of a sequence holding the single order "checkQVS".
void main::sendQvs(const QString &params)
{
    bus()->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE,
                         QVariantMap{{QStringLiteral("orderSequnce"), QStringList{QStringLiteral("checkQVS")}},
                                     {QStringLiteral("params"), params}});
}

void main::removeFromScene(std::initializer_list<QObject *> objects)
{
    for (QObject *object : objects)
        _sceneView->removeObject(object);
}

// Switching tools keeps the points, labels and corners of the others, so undo visibility is worked
// out again from the chosen tool's own list. With two measured points and no labels, going to
// "Mark" hides undo and going back to "Distance" shows it again.
void main::chooseTool(const QString &order)
{
    // Choosing the active tool again does nothing, except under "AreaZoom", where the second press
    // confirms the selected area.
    if (order == currentBtn) {
        if (order == QLatin1String("AreaZoom"))
            confirmArea();
        return;
    }
    currentBtn = order;
    if (order == QLatin1String("Distance")) {
        toast(QStringLiteral("MSG_FIRST_POINT"));
        undoVisible(!hotspotArray.isEmpty());
    } else if (order == QLatin1String("Mark")) {
        if (!_listsMade) {
            toast(QStringLiteral("MSG_PLEASE_WAIT"));
            return;
        }
        toast(QStringLiteral("MSG_PLACE_LABEL"));
        undoVisible(!scanLabel.isEmpty() && scanLabel.last().addedHere);
    } else {
        toast(QStringLiteral("MSG_TOP_LEFT_CORNER"));
        undoVisible(!areaArray.isEmpty());
    }
}

// --- Distance --------------------------------------------------------------------------------

void main::addHotspots(const SpherePicking::Hit &hit)
{
    // The marker appears at once, but the entry has no scanner coordinates yet;
    // panoramaPoint_Handler fills them in or takes the entry out again.
    HotspotEntry entry;
    entry.at = hit.point.normalized() * float(kDistanceMarkerRadius);
    entry.obj = _sceneView->addMarker(entry.at);
    hotspotArray.append(entry);
    sendCommandDistancePoint(BubbleAngles::twoFace(hit.u, hit.v));
    // Stays set until panoramaPoint_Handler runs. Undo is refused meanwhile, because the answer is
    // applied to the last entry, which has to be the one it was requested for.
    btnLock = true;
    toast(QStringLiteral("MSG_PLEASE_WAIT"));
}

void main::sendCommandDistancePoint(const BubbleAngles::Angles &angles)
{
    sendQvs(QvsRequests::point(scannerData(), angles.azimuth, angles.elevation));
}

// Receives the scanner's verdict on a point. Under "Distance" it completes or rejects the newest
// hotspot; under "Mark" only an invalid verdict matters, and it takes back the newest label.
void main::panoramaPoint_Handler(GlobalEvent &)
{
    // Released before the answer is examined, so an update that carries no point cannot leave the
    // tool locked.
    btnLock = false;
    const std::optional<QvsPoint> &point = scannerData().qvs.point;
    if (!point)
        return;
    if (currentBtn == QLatin1String("Distance") && !hotspotArray.isEmpty()) {
        HotspotEntry &last = hotspotArray.last();
        last.point = point;
        if (!point->valid) {
            // The scene objects go first, because the reference to the entry dangles once
            // removeLast has run.
            removeFromScene({last.obj, last.line, last.label});
            hotspotArray.removeLast();
            toast(QStringLiteral("MSG_POINT_INVALID"));
        } else {
            // A point whose own answer went to another tool has no coordinates to measure from.
            if (hotspotArray.size() >= 2 && hotspotArray.at(hotspotArray.size() - 2).point)
                createLineBetween(last, hotspotArray.at(hotspotArray.size() - 2));
            toast(QStringLiteral("MSG_NEXT_POINT"));
        }
        undoVisible(!hotspotArray.isEmpty());
    } else if (currentBtn == QLatin1String("Mark") && !scanLabel.isEmpty() && !point->valid) {
        const LabelEntry &last = scanLabel.last();
        removeFromScene({last.obj, last.label});
        scanLabel.removeLast();
        _labelPending = false;
        toast(QStringLiteral("MSG_POINT_INVALID"));
    }
}

// Both entries must already hold their scanner point, as the optionals are dereferenced unchecked;
// the caller makes sure of it. The line joins the marker positions in the scene.
void main::createLineBetween(HotspotEntry &last, const HotspotEntry &previous)
{
    const QvsPoint &a = *last.point, &b = *previous.point;
    // The length comes from the scanner's coordinates, not from the markers, which all sit at the
    // same radius. Points (0, 0, 0) and (1, 2, 2) give 3.
    const double d = std::hypot(coordinate(a.x) - coordinate(b.x), coordinate(a.y) - coordinate(b.y),
                                coordinate(a.z) - coordinate(b.z));
    last.line = _sceneView->addLine(last.at, previous.at);
    const DistanceText::UnitNames names{localeText(QStringLiteral("LABEL_METER_SHORT")),
                                        localeText(QStringLiteral("LABEL_FOOT_SHORT")),
                                        localeText(QStringLiteral("LABEL_YARDS_SHORT"))};
    // The text sits halfway along the line: markers at (900, 0, 0) and (0, 900, 0) put it at (450,
    // 450, 0).
    last.label = addSprite(DistanceText::text(d, scannerData().units.currentUnitID, names),
                           (last.at + previous.at) / 2);
}

// The billboard takes its size from the drawn bitmap, so longer text gives a wider sprite instead
// of a squeezed one. The scene's texture limit is passed to the drawing step.
QObject *main::addSprite(const QString &text, const QVector3D &anchor)
{
    const QImage bitmap = LabelBitmap::draw(text, LabelBitmap::DISTANCE_HEIGHT, _sceneView->activeColor(),
                                            _sceneView->maxTextureSide());
    TextBillboard::moveRegistration(0, 0);
    return _sceneView->addBillboard(bitmap, anchor, bitmap.width(), bitmap.height());
}

// --- Mark ------------------------------------------------------------------------------------

void main::dialogInputClose_Handler(GlobalEvent &event)
{
    if (!_labelPending || scanLabel.isEmpty())
        return;
    _labelPending = false;
    const QString text = event.value(QStringLiteral("text")).toString();
    if (!event.value(QStringLiteral("show")).toBool()) {
        // Dropping the list entry is enough here, since the marker and text are created by
        // setLabel only after a name has been accepted.
        scanLabel.removeLast();
        return;
    }
    if (text.isEmpty()) {
        toast(QStringLiteral("MSG_EMPTY_NAMEFIELD"));
        scanLabel.removeLast();
        return;
    }
    LabelEntry &entry = scanLabel.last();
    entry.name = text;
    // This flag is what lets undo take the label back; entries built from the scanner's report do
    // not get it set.
    entry.addedHere = true;
    setLabel(int(scanLabel.size() - 1));
    sendQvs(QvsRequests::addLabel(scannerData(), text, entry.azimuth, entry.elevation));
    undoVisible(true);
}

// Replaces the whole list with the scanner's report, in the reported order. An empty report leaves
// the present list as it is.
void main::panoramaLabel_Handler(GlobalEvent &)
{
    const QList<QvsLabel> &reported = scannerData().qvs.labels;
    if (reported.isEmpty())
        return;
    scanLabel.clear();
    // A label still waiting for its name was just cleared with the rest, so a dialog closing later
    // must not act on the last reported one.
    _labelPending = false;
    for (const QvsLabel &label : reported) {
        LabelEntry entry;
        entry.name = label.name;
        entry.azimuth = coordinate(label.azimuth);
        entry.elevation = coordinate(label.elevation);
        scanLabel.append(entry);
    }
    toast(QStringLiteral("MSG_LABEL_LOADED"));
    for (int index = 0; index < scanLabel.size(); ++index)
        setLabel(index);
}

// Turns the stored angles into a texture position and that into a point in space, which marker and
// text share. The index must be valid, and the entry needs its name and angles beforehand.
void main::setLabel(int index)
{
    LabelEntry &entry = scanLabel[index];
    const QVector3D at = calculateCoordinates(calculatePOSX(entry.azimuth, entry.elevation),
                                              calculatePOSY(entry.azimuth, entry.elevation), kLabelPlacingRadius);
    entry.obj = _sceneView->addMarker(at);
    entry.label = addSpriteLabel(entry.name, at);
}

QObject *main::addSpriteLabel(const QString &name, const QVector3D &anchor)
{
    const QImage bitmap = LabelBitmap::draw(name, LabelBitmap::LABEL_HEIGHT, _sceneView->activeColor(),
                                            _sceneView->maxTextureSide());
    TextBillboard::moveRegistration(0, 0);
    return _sceneView->addBillboard(bitmap, anchor, bitmap.width(), bitmap.height());
}

// --- AreaZoom --------------------------------------------------------------------------------

void main::addAreaPoint(const SpherePicking::Hit &hit)
{
    // A finished pair is discarded by the next tap, which then becomes the first corner of a new
    // rectangle. The list therefore never holds more than two corners.
    if (areaArray.size() >= 2)
        dropAreaCorners();
    const BubbleAngles::Angles angles = BubbleAngles::plain(hit.u, hit.v);
    AreaEntry entry;
    entry.azimuth = angles.azimuth;
    entry.elevation = angles.elevation;
    entry.obj = _sceneView->addMarker(hit.point.normalized() * float(kAreaMarkerRadius));
    areaArray.append(entry);
    // After the append, a count of 1 asks for the opposite corner and a count of 2 draws the
    // rectangle.
    if (!checkGerade(areaArray.size()))
        toast(QStringLiteral("MSG_BOTTOM_RIGHT_CORNER"));
    else
        drawAreaRectangle();
}

// Needs at least two corners. It paints on the pixels taken from the scene's current texture and
// hands the result back as the new one; dropAreaCorners later replaces it with the loader's
// picture.
void main::drawAreaRectangle()
{
    const AreaEntry &a = areaArray.at(areaArray.size() - 2);
    AreaEntry &b = areaArray.last();
    // Reset ahead of the early return, so a pair that yields no rectangle carries false into
    // confirmArea.
    b.zero = false;
    TexturePixels copy = TexturePixels::of(_sceneView->texture());
    const auto placement = AreaSelection::placement(
        calculatePOSX(a.azimuth, a.elevation), calculatePOSY(a.azimuth, a.elevation),
        calculatePOSX(b.azimuth, b.elevation), calculatePOSY(b.azimuth, b.elevation), copy.image.size());
    if (placement.rects.isEmpty())
        return;
    AreaSelection::draw(copy.image, placement.rects, _sceneView->activeColor());
    b.zero = placement.zero;
    _sceneView->setTexture(copy);
    undoVisible(true);
}

// Every corner goes, and the sphere gets the clean picture back.
void main::dropAreaCorners()
{
    for (const AreaEntry &corner : std::as_const(areaArray))
        _sceneView->removeObject(corner.obj);
    areaArray.clear();
    if (preloader)
        _sceneView->setTexture(preloader->texture());
}

void main::confirmArea()
{
    // Zero counts as even, so last() is not reached on an empty list. A lone corner is discarded,
    // which leaves either none or a full pair.
    if (!checkGerade(areaArray.size())) {
        _sceneView->removeObject(areaArray.last().obj);
        areaArray.removeLast();
    }
    if (areaArray.isEmpty()) {
        toast(QStringLiteral("MSG_NOTHING_SCAN"));
        return;
    }
    const AreaEntry &a = areaArray.at(0), &b = areaArray.at(1);
    // Stored before the screen change is announced, so whatever reacts to that event already finds
    // the new selection.
    scannerData().subscan =
        AreaSelection::subscan({a.azimuth, a.elevation}, {b.azimuth, b.elevation}, b.zero);
    bus()->dispatchEvent(GlobalEvent::CHANGE_NAVIGATOR_SCREEN,
                         QVariantMap{{QStringLiteral("toScreen"), QStringLiteral("mainMenu")}});
}

// --- undo ------------------------------------------------------------------------------------

void main::undoClick_Handler(GlobalEvent &)
{
    if (currentBtn == QLatin1String("Distance")) {
        if (btnLock || hotspotArray.isEmpty())
            return;
        const HotspotEntry &last = hotspotArray.last();
        removeFromScene({last.obj, last.line, last.label});
        hotspotArray.removeLast();
        undoVisible(!hotspotArray.isEmpty());
    } else if (currentBtn == QLatin1String("Mark")) {
        // Only a label added while this picture is shown is taken back; labels stored before stay.
        if (scanLabel.isEmpty() || !scanLabel.last().addedHere || _labelPending)
            return;
        // The request names the label by its position, so it has to be built before the entry is
        // removed: with three labels it sends 2.
        sendQvs(QvsRequests::deleteLabel(scannerData(), int(scanLabel.size() - 1)));
        const LabelEntry &last = scanLabel.last();
        removeFromScene({last.obj, last.label});
        scanLabel.removeLast();
        undoVisible(!scanLabel.isEmpty() && scanLabel.last().addedHere);
    } else if (currentBtn == QLatin1String("AreaZoom")) {
        if (areaArray.isEmpty())
            return;
        dropAreaCorners();
        undoVisible(false);
    }
}

// --- the angle rules -------------------------------------------------------------------------

double main::calculatePOSX(double azimuth, double elevation)
{
    return BubbleAngles::calculatePOSX(azimuth, elevation);
}

double main::calculatePOSY(double azimuth, double elevation)
{
    return BubbleAngles::calculatePOSY(azimuth, elevation);
}

QVector3D main::calculateCoordinates(double U, double V, double radius)
{
    return BubbleAngles::calculateCoordinates(U, V, radius);
}

// True for an even count: 0 and 2 pass, 1 does not. The area code uses it to tell complete corner
// pairs from a half-finished one.
bool main::checkGerade(qsizetype count)
{
    return count % 2 == 0;
}

QString main::forceDigits(double value)
{
    return NumberText::forceDigits(value);
}

} // namespace qv
