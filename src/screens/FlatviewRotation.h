#pragma once

#include <QString>

#include <optional>

// How the flat view turns its picture for an orientation word: the target angle in degrees (clockwise on
// screen), or none when the picture stays as it is. "upsideDown" turns the way that is shorter from the
// last known word, and not at all when there is none to go from.
class FlatviewRotation
{
public:
    // The word last handled other than "unknown"; "unknown" until then.
    QString oldRotation() const { return _oldRotation; }

    // Handles a reported word and gives the angle to turn to.
    std::optional<double> report(const QString &word);

    static std::optional<double> targetAngle(const QString &word, const QString &oldRotation);

private:
    QString _oldRotation = QStringLiteral("unknown");
};
