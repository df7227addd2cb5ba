#pragma once

#include "bubble/BubbleTools.h"
#include "kit/Drawer.h"
#include "screens/SlideMenuRightTools.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class Button;
class ScreenNavigator;

// The bubble view's tool drawer: slides in from the right and pushes the navigator to the left; a tap on
// a tool hands the tool's order word to the bubble view.
class SlideMenuRight : public Drawer
{
    Q_OBJECT
    Q_PROPERTY(bool _open READ isOpen NOTIFY openChanged)
public:
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double OPEN_FLAG_DELAY_SECONDS = 0.1;

    SlideMenuRight(QQuickItem *view, int side, bool uncover = true, ScreenNavigator *navigator = nullptr);

    void show(std::function<void()> callback = {}) override;
    void hide(std::function<void()> callback = {}) override;
    void resetButton();
    void setBubbleTools(BubbleTools *tools) { _bubbleTools = tools; }

    const SlideMenuRightTools &tools() const { return _tools; }

public Q_SLOTS:
    void Button_triggeredHandler(const QString &order);

Q_SIGNALS:
    void openChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/screens/SlideMenuRight.qml"); }
    void initialize() override;

private:
    void setOpen(bool open);
    void slide(double drawerX, double viewX, std::function<void()> onEnd);
    double viewWidth() const;
    void rebuildButtons();
    // The drawer belongs to the bubble view: leaving that screen closes it.
    void navigator_transitionStartHandler();

    QPointer<ScreenNavigator> _navigator;
    QPointer<BubbleTools> _bubbleTools;
    SlideMenuRightTools _tools;
    QTimer _openFlagTimer;
    Button *_head = nullptr;
};
