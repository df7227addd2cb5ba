#pragma once

#include "screens/ScreenFrame.h"

#include <memory>

class Button;
class EmbeddedWebView;

// "helpScreen": the help pages that the connected scanner serves for its model, in the platform's web
// view below the header. The view is native and lies over the UI, so it is placed in window pixels and
// moved by hand when the drawer opens or the header is dragged. It exists only between the end of the
// slide-in and the start of the slide-out.
class HelpScreen : public ScreenFrame
{
    Q_OBJECT
public:
    explicit HelpScreen(QQuickItem *parent = nullptr);
    ~HelpScreen() override;

    void initialize() override;
    void dispose() override;

    void onTouch(TouchQuad::Phase phase, QPointF scenePosition) override;
    void menuButton_triggeredHandler() override;
    void onMenuButton() override;
    void menuClick_Handler(GlobalEvent &event) override;

    // The view's rectangle in window pixels: from `x`, below the header moved down by `headerOffset`, to
    // the window's bottom edge.
    static QRectF viewRect(double x, double headerOffset);

    EmbeddedWebView *webView() const { return _webView.get(); }
    Button *backButton() const { return _backButton; }

protected:
    void owner_transitionCompleteHandler() override;
    void owner_transitionStartHandler() override;

private:
    void openWebView();
    void closeWebView();
    void placeView(double x, double headerOffset);
    void backButton_triggeredHandler();

    std::unique_ptr<EmbeddedWebView> _webView;
    Button *_backButton = nullptr;
};
