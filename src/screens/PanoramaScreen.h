#pragma once

#include "bubble/BubbleTools.h"
#include "screens/ScreenFrame.h"

#include <QPointer>

class Button;
class GlobalEvent;
class SlideMenuRight;

// The bubble view's screen "panoramaScreen": fetches the preview picture of the scanner's last scan (or
// of the scan picked in the data manager) and hands it to the bubble view, which draws below the header.
// The header carries the bubble view's undo button and the button of the tool drawer.
class PanoramaScreen : public ScreenFrame
{
    Q_OBJECT
    Q_PROPERTY(QObject *slideRight READ slideRightObject WRITE setSlideRight)
    Q_PROPERTY(QObject *bubbleTools READ bubbleToolsObject WRITE setBubbleTools)
public:
    static constexpr int ERROR_LIMIT = 2;

    explicit PanoramaScreen(QQuickItem *parent = nullptr);

    void setSlideRight(QObject *drawer);
    QObject *slideRightObject() const;
    SlideMenuRight *slideRight() const;
    void setBubbleTools(QObject *tools);
    QObject *bubbleToolsObject() const { return _bubbleTools.data(); }
    Button *undoButton() const { return _undoButton; }
    Button *toolButton() const { return _toolButton; }

    void initialize() override;

    void lastScan_Handler(GlobalEvent &event);
    void downloadComplete_Handler(GlobalEvent &event);
    void undoVisible_Handler(bool visible);
    void menuClick_Handler(GlobalEvent &event) override;
    void menuRightButton_triggeredHandler();
    void menuRightUndoButton_triggeredHandler();

protected:
    void owner_transitionCompleteHandler() override;
    // The navigator starts the next slide: the bubble view goes at once.
    void owner_transitionStartHandler() override;

private:
    void insertElements();
    void startDownload(const QString &drive, const QString &path, const QString &scan);

    QPointer<SlideMenuRight> _slideRight;
    QPointer<BubbleTools> _bubbleTools;
    Button *_undoButton = nullptr;
    Button *_toolButton = nullptr;
};
