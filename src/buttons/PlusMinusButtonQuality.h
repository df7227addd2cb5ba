#pragma once

#include "buttons/StepperRow.h"

#include "config/ScannerRecords.h"

#include <QList>

class GlobalEvent;

// The quality of the next scan (and of area sub-scans): four fixed levels, stepped only to a
// neighbouring level that the scanner offers for the resolution last shown by either resolution
// stepper. When a resolution stepper moves to a resolution that lacks the current level, the quality
// falls back to the best of Premium, High and Normal that it offers; never to Low.
class PlusMinusButtonQuality : public StepperRow
{
    Q_OBJECT
public:
    PlusMinusButtonQuality();
    ~PlusMinusButtonQuality() override;

    static const QStringList &codes(); // "l", "n", "h", "sh"

    // `input` is the stored quality code, `currentname` the stored resolution's name. A code that is none
    // of the four is shown as it stands at position -1 and saved as nothing.
    void updateALL(const QList<ResolutionEntry> &list, int listIndex, const QString &input,
                   const QString &currentname);
    void saveData();

    int position() const { return _position; }
    QString currentName() const { return _currentName; }

    void buttonChangeResolution_Handler(GlobalEvent &event);

protected:
    void buildValue(const QString &creationText) override;
    void step(bool plus) override;

private:
    bool isAvailable(int level, const QString &name) const;
    void showLevel(int level);

    QStringList _texts;
    int _position = -1;
    QString _currentName;
    QList<ResolutionEntry> _list;
};
