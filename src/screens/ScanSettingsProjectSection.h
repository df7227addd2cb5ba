#pragma once

class QQuickItem;
struct ScannerData;

// The rows of the scan settings' Project section (project, file name and path, each typed or browsed
// on the scanner's drive). The screen hands it the section's container and calls it at the places of
// its build, fill and save order; the section keeps its rows to itself.
class ScanSettingsProjectSection
{
public:
    // Creates the rows into `container` (the screen places the container and freezes it).
    void build(QQuickItem *container);
    void fill(const ScannerData &data);
    void save();
};
