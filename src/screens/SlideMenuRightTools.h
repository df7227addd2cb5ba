#pragma once

#include <QList>
#include <QString>

// One tool of the bubble view's tool drawer; its order word is also the button's text.
struct SlideMenuRightTool {
    QString order;
    QString icon;
    bool keepsMark = false; // a tap marks it and closes the drawer; zoom steps do neither
    bool selected = false;
};

// The tool drawer's six tools and their marks; no drawing, no timing.
class SlideMenuRightTools
{
public:
    SlideMenuRightTools();

    const QList<SlideMenuRightTool> &tools() const { return _tools; }

    // Applies a tap on the tool with this order word; true when the drawer closes on it.
    bool tap(const QString &order);
    void reset();

private:
    void mark(const QString &order);

    QList<SlideMenuRightTool> _tools;
};
