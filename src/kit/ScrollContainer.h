#pragma once

#include "kit/KitControl.h"

// A container whose content scrolls vertically under a touch drag. Content items go into content(); its
// height follows the content's bottom edge unless the owner sets it (a list that places only the rows in
// view). The scroll bar shows only where the owner switches it on.
class ScrollContainer : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *content READ content CONSTANT)
    Q_PROPERTY(bool verticalScrollEnabled READ verticalScrollEnabled NOTIFY verticalScrollEnabledChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(double scrollY READ scrollY WRITE setScrollY NOTIFY scrollYChanged)
    Q_PROPERTY(bool scrolling READ isScrolling WRITE setScrolling NOTIFY scrollingChanged)
    Q_PROPERTY(
        bool scrollBarEnabled READ scrollBarEnabled WRITE setScrollBarEnabled NOTIFY scrollBarEnabledChanged)
public:
    ScrollContainer();

    QQuickItem *content() const { return _content; }
    double contentHeight() const { return _contentHeight; }

    bool verticalScrollEnabled() const { return _verticalScrollEnabled; }
    void setVerticalScrollEnabled(bool enabled);

    // Recomputes the scrolled height after content was added, moved or resized.
    void updateContentHeight();
    // Fixes the scrolled height; the content's children no longer decide it.
    void setContentHeight(double height);

    // How far the content is scrolled up; the look reports drags here, the owner may set it.
    double scrollY() const { return _scrollY; }
    void setScrollY(double y);
    double maxScrollY() const { return qMax(0.0, _contentHeight - height()); }

    // True while a drag or a flick moves the content (the look reports it).
    bool isScrolling() const { return _scrolling; }
    void setScrolling(bool scrolling);

    bool scrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarEnabled(bool enabled);

Q_SIGNALS:
    void verticalScrollEnabledChanged();
    void contentHeightChanged();
    void scrollYChanged();
    void scrollingChanged();
    void scrollBarEnabledChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/ScrollContainer.qml"); }

private:
    void applyContentHeight(double height);

    QQuickItem *_content;
    double _contentHeight = 0;
    double _scrollY = 0;
    bool _fixedHeight = false;
    bool _verticalScrollEnabled = true;
    bool _scrolling = false;
    bool _scrollBarEnabled = false;
};
