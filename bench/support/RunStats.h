#pragma once

#include <QList>
#include <QString>

// Figures of repeated runs: every benchmark prints min/median/max over its runs.
struct RunStats {
    double min = 0, median = 0, max = 0;

    static RunStats of(QList<double> values);
    // "min / median / max" with the given unit, for a table row.
    QString text(int decimals, const char *unit) const;
};
