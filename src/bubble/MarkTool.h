#pragma once

#include "bubble/BubbleToolEntries.h"
#include "bubble/SpherePicking.h"

#include <QList>

struct BubbleToolContext;
struct QvsLabel;

// "Mark": a counted tap asks for a name in the label dialog; the named label is drawn and stored with
// the scan on the scanner, which also reports the scan's labels at each build.
class MarkTool
{
public:
    // calculateCoordinates puts a label 100 nearer: 800 from the origin.
    static constexpr double PLACING_RADIUS = 900;

    explicit MarkTool(const BubbleToolContext &context) : _context(context) {}

    const QList<LabelEntry> &labels() const { return scanLabel; }
    // A new, empty list for a new picture: from the first build on the list counts as made.
    void begin();
    void clear();

    void chosen();
    void tap(const SpherePicking::Hit &hit);
    void dialogInputClose_Handler(bool ok, const QString &text);
    void panoramaLabel_Handler(const QList<QvsLabel> &reported);
    // The scanner's answer to a point: an invalid one takes back the label just added.
    void pointReply(const QvsPoint &point);
    // A label added in this visit goes at once; one stored before goes only after the operator has
    // confirmed it by its name.
    void undo();

private:
    void setLabel(int index);
    QObject *addSpriteLabel(const QString &name, const QVector3D &anchor);
    void deleteLast();
    void dropLast();

    const BubbleToolContext &_context;
    QList<LabelEntry> scanLabel;
    bool _listMade = false;
    bool _labelPending = false;
};
