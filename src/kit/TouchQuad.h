#pragma once

#include <QQuickItem>

// A background area that reports every touch on it with its phase and its position in the window.
// Only the first touch point is followed; it keeps the grab while the area itself moves.
class TouchQuad : public QQuickItem
{
    Q_OBJECT
public:
    enum class Phase { Began, Moved, Ended };
    Q_ENUM(Phase)

    explicit TouchQuad(QQuickItem *parent = nullptr);

Q_SIGNALS:
    void touched(TouchQuad::Phase phase, QPointF scenePosition);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    bool _down = false;
};
