/*
 * Takes a label from a tap to the scanner. A tap appends an unnamed entry with its angles and
 * opens the input dialog; closing the dialog either discards that entry or names, draws and sends
 * it. While _labelPending is set, the last entry still waits for its name and has nothing in the
 * scene. Labels reported by the scanner replace the whole list and are drawn by the same
 * setLabel(). Deletion works on the end of the list, and the entry's position is the index sent to
 * the scanner.
 */
#include "bubble/MarkTool.h"

#include "bubble/BubbleAngles.h"
#include "bubble/BubbleScene.h"
#include "bubble/BubbleToolContext.h"
#include "bubble/LabelBitmap.h"
#include "bubble/QvsRequests.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "locale/LocaleText.h"

void MarkTool::begin()
{
    clear();
    _listMade = true;
}

// Only forgets the entries; unlike dropLast() it removes nothing from the scene. _listMade keeps
// its value.
void MarkTool::clear()
{
    scanLabel.clear();
    _labelPending = false;
}

void MarkTool::chosen()
{
    if (!_listMade) {
        BubbleToolContext::toast(QStringLiteral("MSG_PLEASE_WAIT"));
        return;
    }
    BubbleToolContext::toast(QStringLiteral("MSG_PLACE_LABEL"));
    _context.undoVisible(!scanLabel.isEmpty());
}

void MarkTool::tap(const SpherePicking::Hit &hit)
{
    const BubbleAngles::Angles angles = BubbleAngles::twoFace(hit.u, hit.v);
    LabelEntry entry;
    entry.azimuth = angles.azimuth;
    entry.elevation = angles.elevation;
    // A tap while the dialog is open replaces the pending label.
    if (_labelPending)
        scanLabel.removeLast();
    // Nothing is drawn for this entry yet, which is why a bare removeLast() is enough to discard
    // it.
    scanLabel.append(entry);
    _labelPending = true;
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG_INPUT);
}

void MarkTool::dialogInputClose_Handler(bool ok, const QString &text)
{
    if (!_labelPending || scanLabel.isEmpty())
        return;
    // Reset before the branches, so that every way out below leaves no label pending.
    _labelPending = false;
    if (!ok) {
        scanLabel.removeLast();
        return;
    }
    if (text.isEmpty()) {
        BubbleToolContext::toast(QStringLiteral("MSG_EMPTY_NAMEFIELD"));
        scanLabel.removeLast();
        return;
    }
    LabelEntry &entry = scanLabel.last();
    entry.name = text;
    // Lets undo() delete this label without asking; reported labels keep the flag unset.
    entry.addedHere = true;
    setLabel(int(scanLabel.size() - 1));
    BubbleToolContext::sendQvs(
        QvsRequests::addLabel(BubbleToolContext::scannerData(), text, entry.azimuth, entry.elevation));
    _context.undoVisible(true);
}

void MarkTool::panoramaLabel_Handler(const QList<QvsLabel> &reported)
{
    // An empty report leaves the present list, and a pending label, as they are.
    if (reported.isEmpty())
        return;
    scanLabel.clear();
    _labelPending = false;
    for (const QvsLabel &label : reported) {
        LabelEntry entry;
        entry.name = label.name;
        entry.azimuth = BubbleToolContext::coordinate(label.azimuth);
        entry.elevation = BubbleToolContext::coordinate(label.elevation);
        // Keeps the order of the report, because deleteLast() sends a list position as the label's
        // index.
        scanLabel.append(entry);
    }
    BubbleToolContext::toast(QStringLiteral("MSG_LABEL_LOADED"));
    for (int index = 0; index < scanLabel.size(); ++index)
        setLabel(index);
}

// Works from the stored angles alone, so tapped and reported labels are placed by the same
// calculation. Marker and text share one anchor.
void MarkTool::setLabel(int index)
{
    LabelEntry &entry = scanLabel[index];
    const QVector3D at = BubbleAngles::calculateCoordinates(
        BubbleAngles::calculatePOSX(entry.azimuth, entry.elevation),
        BubbleAngles::calculatePOSY(entry.azimuth, entry.elevation), PLACING_RADIUS);
    entry.obj = _context.scene->addMarker(at);
    entry.label = addSpriteLabel(entry.name, at);
}

QObject *MarkTool::addSpriteLabel(const QString &name, const QVector3D &anchor)
{
    return _context.addTextBillboard(name, LabelBitmap::LABEL_HEIGHT, anchor);
}

void MarkTool::pointReply(const QvsPoint &point)
{
    if (scanLabel.isEmpty() || point.valid)
        return;
    dropLast();
    // The dropped entry may have been the pending one; with the flag reset, a later close of the
    // dialog is ignored.
    _labelPending = false;
    BubbleToolContext::toast(QStringLiteral("MSG_POINT_INVALID"));
}

void MarkTool::undo()
{
    // A pending label is settled by its dialog, not by undo.
    if (scanLabel.isEmpty() || _labelPending)
        return;
    if (scanLabel.last().addedHere) {
        deleteLast();
        return;
    }
    auto *dialog =
        qobject_cast<DialogModule *>(DynamicConfig::instance()->object(QStringLiteral("globalDialog")));
    // Without a dialog to ask in, a stored label stays.
    if (!dialog)
        return;
    // The answer may come after the list has changed: it holds for this label only.
    const QPointer<QObject> marker = scanLabel.last().obj;
    dialog->confirm(localeText(QStringLiteral("MSG_DELETE_LABEL")), scanLabel.last().name, _context.owner,
                    [this, marker] {
                        // The QPointer turns null once the marker is destroyed, so a new marker at
                        // the same address cannot be mistaken for it.
                        if (!scanLabel.isEmpty() && marker && scanLabel.last().obj == marker &&
                            !_labelPending)
                            deleteLast();
                    });
}

// The request must be built before dropLast(): with three labels the index is 2, afterwards it
// would come out as 1.
void MarkTool::deleteLast()
{
    BubbleToolContext::sendQvs(
        QvsRequests::deleteLabel(BubbleToolContext::scannerData(), int(scanLabel.size() - 1)));
    dropLast();
    _context.undoVisible(!scanLabel.isEmpty());
}

void MarkTool::dropLast()
{
    const LabelEntry &last = scanLabel.last();
    _context.scene->removeObject(last.obj);
    _context.scene->removeObject(last.label);
    scanLabel.removeLast();
}
