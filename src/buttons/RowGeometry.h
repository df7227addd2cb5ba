#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the parts of a settings row go, for a stage `stageWidth` wide at `scale`. Every row kind takes
// its places from here, so that all rows of a form line up in one value column.
struct RowGeometry {
    double stageWidth = 0;
    double stageHeight = 0;
    double scale = 1;

    // From the registry's StageWidth, StageHeight and scale.
    static RowGeometry current();

    // To the nearest whole number, halves up.
    static double round(double value);

    double rowHeight() const { return 70 * scale; }
    // The given height, or the standard one for 0.
    double rowHeight(double given) const { return given > 0 ? given : rowHeight(); }
    // The gap between the rows of a section.
    double rowGap() const { return 20 * scale; }
    // A caption is centred on its first row and may reach into the gaps around it, all but a margin
    // that keeps it clear of its neighbours' captions.
    double captionRoom() const { return rowHeight() + rowGap() - 8 * scale; }
    double captionY() const { return rowHeight() / 2 - round(45 * scale) / 2; }
    double valueX() const { return stageWidth / 3 + 10 * scale; }
    // Captions wrap a gap short of the value box, so no text touches it.
    double captionWidth() const { return boxX() - 10 * scale; }
    double boxX() const { return valueX() - 4 * scale; }

    // Steppers: the plus button at the right margin, the minus button left of it.
    double plusButtonX() const { return stageWidth - 10 * scale - rowHeight(); }
    double minusButtonX() const { return plusButtonX() - rowHeight() - 5 * scale; }
    QSizeF stepperBox() const { return {round(minusButtonX() - valueX() + 4 * scale), rowHeight()}; }

    // Pickers: the box ends one row height short of the right margin.
    QSizeF pickerBox() const
    {
        return {round(stageWidth - 10 * scale - rowHeight() - valueX() + 4 * scale), rowHeight()};
    }
    double pickerPopUpMaxHeight() const { return stageHeight / 2.5; }

    // Text rows of height `given` (0: one row): the box reaches the right margin.
    QRectF textInputRect(double given) const
    {
        return {valueX(), captionY() - 2, stageWidth - valueX() - 22, rowHeight(given) - 12};
    }
    QSizeF textBox(double given) const
    {
        return {round(stageWidth - 10 * scale - valueX() + 4 * scale), rowHeight(given) + 2};
    }

    QPointF checkPosition() const { return {valueX() - 3, 0}; }
};
