#pragma once

#include <QObject>
#include <QString>

// What the bubble view's screen and its tool drawer ask of the view, and what the view tells the screen.
// One sender and one receiver each: a call, not a bus event.
class BubbleTools : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A tool's order word from the drawer: a tool to make current, or a zoom step.
    virtual void panoramaOrder_Handler(const QString &order) = 0;
    // The header's undo button: takes back the current tool's last step.
    virtual void undoClick_Handler() = 0;

Q_SIGNALS:
    // Whether the current tool has a step to take back, for the header's undo button.
    void undoVisible(bool visible);
};
