#pragma once

#include "config/ScannerData.h"

#include <QString>
#include <QVector3D>

#include <functional>

class BubbleScene;
class QObject;

// What the tools share with the view that holds them: its scene, its undo button and the scanner.
struct BubbleToolContext {
    BubbleScene *scene = nullptr;
    // Answers to questions the tools ask count while it lives.
    QObject *owner = nullptr;
    std::function<void(bool)> undoVisible;

    // A text drawn into a bitmap `height` high, on a billboard whose top-left corner is at `anchor`.
    QObject *addTextBillboard(const QString &text, int height, const QVector3D &anchor) const;

    // A toast with the text of a bundle key.
    static void toast(const QString &key);
    // The one order "checkQVS" with these params.
    static void sendQvs(const QString &params);
    static ScannerData &scannerData();
    // A coordinate or angle as the scanner writes it.
    static double coordinate(const QString &text) { return text.trimmed().toDouble(); }
};
