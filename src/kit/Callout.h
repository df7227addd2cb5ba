#pragma once

#include "kit/KitControl.h"

#include <QPointer>

// A pop-up box that points at an origin item: it lies over the whole window, shows its content below the
// origin (above it when there is no room below), and closes on a touch outside the content.
class Callout : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QRectF box READ box NOTIFY boxChanged)
    Q_PROPERTY(bool arrowUp READ arrowUp NOTIFY boxChanged)
    Q_PROPERTY(double arrowX READ arrowX NOTIFY boxChanged)
public:
    // Shows `content` (the callout takes it over) pointing at `origin`, on top of `origin`'s window.
    static Callout *show(QQuickItem *content, QQuickItem *origin);

    QQuickItem *content() const { return _content; }
    QRectF box() const { return _box; }
    bool arrowUp() const { return _arrowUp; }
    double arrowX() const { return _arrowX; }

    void close();

    static constexpr double kPadding = 8;
    static constexpr double kArrow = 12;

Q_SIGNALS:
    void closed();
    void boxChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/Callout.qml"); }
    void mousePressEvent(QMouseEvent *event) override;

private:
    Callout(QQuickItem *content, QQuickItem *origin);
    void place();

    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _origin;
    QRectF _box;
    bool _arrowUp = true;
    double _arrowX = 0;
    bool _closed = false;
};
