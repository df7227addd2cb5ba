#pragma once

#include "kit/KitControl.h"

// The nearly transparent black cover below the header band; while shown it keeps touches from the
// screen beneath. Only the left drawer shows and hides it.
class LockScreen : public KitControl
{
    Q_OBJECT
public:
    LockScreen();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/viewcontroller/LockScreen.qml"); }
    void mousePressEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
};
