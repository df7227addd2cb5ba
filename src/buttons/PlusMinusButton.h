#pragma once

#include "buttons/StepperRow.h"

#include "config/ScannerRecords.h"

#include <QList>

// The resolution of the next scan: steps through the scanner's resolutions, one entry per name (the
// first of each name), without wrapping at the ends. Every step that moves raises
// "buttonChangeResolution" with the name now shown, which the quality stepper follows.
class PlusMinusButton : public StepperRow
{
    Q_OBJECT
public:
    PlusMinusButton();

    // Shows `input` and finds it by name; an unknown name stays shown at position -1.
    void updateALL(const QList<ResolutionEntry> &list, int listIndex, const QString &input,
                   const QString &prombt = QString());
    // The shown entry's id; nothing at position -1.
    void saveData();

    int position() const { return _position; }
    const QList<ResolutionEntry> &entries() const { return _list; }

protected:
    void step(bool plus) override;
    // Where the chosen id goes: the next scan's resolution.
    virtual void saveId(const QString &id);

private:
    QList<ResolutionEntry> _list;
    int _position = -1;
};
