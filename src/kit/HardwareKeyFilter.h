#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;
class ScreenNavigator;

// Hands the hardware Back and Menu keys (Escape and F1 on a desktop keyboard) to the navigator's active
// screen. Focus-based key handlers miss the hardware keys, so this filters the window itself. A key the
// screen takes is swallowed, press and release, so the platform does not act on it as well. While an item
// of a layer stacked above the app's own tree has the focus, the keys go to that item instead.
class HardwareKeyFilter : public QObject
{
    Q_OBJECT
public:
    HardwareKeyFilter(QQuickWindow *window, ScreenNavigator *navigator);
    ~HardwareKeyFilter() override;

    enum class Key { None, Back, Menu };
    static Key keyOf(int qtKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool focusOutsideTheApp() const;
    // Siblings under the window's content item: higher z, or later among equals, is drawn on top.
    static bool stackedAbove(const QQuickItem *item, const QQuickItem *other);

    QPointer<QQuickWindow> _window;
    ScreenNavigator *_navigator;
    int _swallowRelease = 0;
};
