#pragma once

#include "kit/KitControl.h"

// A container whose content scrolls vertically under a touch drag (the stock look shows no scroll bar).
// Content items go into content(); its height follows the content's bottom edge.
class ScrollContainer : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *content READ content CONSTANT)
    Q_PROPERTY(bool verticalScrollEnabled READ verticalScrollEnabled NOTIFY verticalScrollEnabledChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentHeightChanged)
    // How far the content is scrolled up; tweenable, kept within the content.
    Q_PROPERTY(double scrollY READ scrollY WRITE setScrollY NOTIFY scrollYChanged)
public:
    ScrollContainer();

    QQuickItem *content() const { return _content; }
    double contentHeight() const { return _contentHeight; }

    bool verticalScrollEnabled() const { return _verticalScrollEnabled; }
    void setVerticalScrollEnabled(bool enabled);

    double scrollY() const { return _scrollY; }
    void setScrollY(double y);

    // Recomputes the scrolled height after content was added, moved or resized.
    void updateContentHeight();

Q_SIGNALS:
    void verticalScrollEnabledChanged();
    void contentHeightChanged();
    void scrollYChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/ScrollContainer.qml"); }

private:
    QQuickItem *_content;
    double _contentHeight = 0;
    double _scrollY = 0;
    bool _verticalScrollEnabled = true;
};
