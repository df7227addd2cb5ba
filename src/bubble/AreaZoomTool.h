#pragma once

#include "bubble/BubbleToolEntries.h"
#include "bubble/SpherePicking.h"
#include "bubble/TexturePixels.h"

#include <QList>

struct BubbleToolContext;

// "AreaZoom": corners come in pairs; each pair is drawn as a rectangle on the picture, and choosing the
// tool again turns the pair into the sub-scan window and goes home, where the scan starts.
class AreaZoomTool
{
public:
    static constexpr double MARKER_RADIUS = 990;

    explicit AreaZoomTool(const BubbleToolContext &context) : _context(context) {}

    const QList<AreaEntry> &areaCorners() const { return areaArray; }
    // A new picture: its clean texture comes back whenever the corners go.
    void begin(const TexturePixels &picture);
    void clear();

    void chosen();
    void addAreaPoint(const SpherePicking::Hit &hit);
    void confirmArea();
    void undo();

    // Whether a count of corners is even: a pair is complete.
    static bool checkGerade(qsizetype count) { return count % 2 == 0; }

private:
    void drawAreaRectangle();
    void dropAreaCorners();

    const BubbleToolContext &_context;
    QList<AreaEntry> areaArray;
    TexturePixels _picture;
};
