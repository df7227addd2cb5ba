#pragma once

#include "config/ScannerData.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

class QObject;

// The process-wide registry of named slots. The set of slots is fixed; a slot can only be replaced
// while it holds a value, and storing no value (an invalid QVariant) empties it for the rest of the run.
// Object slots hold QObject pointers; `scannerData` is one object that is never replaced.
class DynamicConfig
{
public:
    static inline const QString NAME = QStringLiteral("QV | DynamicConfig");
    static inline const QString VERSION = QStringLiteral("10.07.2013");
    static inline const QString EMPTY_SLOT = QStringLiteral("Fehler");

    static DynamicConfig *instance();

    QVariant getValue(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    // The atlas texture of the first id in `textureIDs` that contains the text; invalid when none.
    QVariant getTextureByName(const QString &text) const;

    // Typed views of the slots that nearly everybody reads.
    ScannerData &scannerData() { return _scannerData; }
    QObject *object(const QString &name) const;
    double number(const QString &name) const { return getValue(name).toDouble(); }
    QString text(const QString &name) const { return getValue(name).toString(); }

    // Puts every slot back to its default; for tests, which share one process-wide registry.
    void resetForTests();

private:
    DynamicConfig();
    void fillDefaults();

    ScannerData _scannerData;
    QHash<QString, std::optional<QVariant>> _slots;
};
