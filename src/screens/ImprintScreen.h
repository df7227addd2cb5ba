#pragma once

#include "kit/Drawer.h" // the frame's inline drawer accessor needs the whole type
#include "screens/ScreenFrame.h"

class Label;
class ScrollContainer;

// "imprintScreen": the publisher's imprint and the app's version, scrolling vertically. It needs no
// scanner, freezes nothing and leaves the Back and Menu keys to the platform.
class ImprintScreen : public ScreenFrame
{
    Q_OBJECT
public:
    explicit ImprintScreen(QQuickItem *parent = nullptr);

    void initialize() override;

    ScrollContainer *scroller() const { return _scroll; }
    Label *imprintLabel() const { return _imprint; }
    Label *versionLabel() const { return _version; }

private:
    Label *addLabel(const QString &text);

    ScrollContainer *_scroll = nullptr;
    Label *_imprint = nullptr;
    Label *_version = nullptr;
};
