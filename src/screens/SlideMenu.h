#pragma once

#include "kit/Drawer.h"
#include "screens/ScreenCatalog.h"
#include "screens/SlideMenuEntries.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include <memory>

class Button;
class GlobalEvent;
class SharedTextSize;
class ScreenNavigator;

// The left navigation drawer: slides in from the left and pushes the navigator to the right, lists the
// screens in four groups, enables them by the connection state and marks the shown one.
class SlideMenu : public Drawer
{
    Q_OBJECT
    Q_PROPERTY(bool _open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QVariantList separators READ separators NOTIFY groupsChanged)
public:
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double OPEN_FLAG_DELAY_SECONDS = 0.1;
    static constexpr unsigned LINE_COLOR = 0x3380B8;

    SlideMenu(QQuickItem *view, int side, bool uncover = true, ScreenNavigator *navigator = nullptr,
              QQuickItem *lockScreen = nullptr);
    ~SlideMenu() override;

    void show(std::function<void()> callback = {}) override;
    void hide(std::function<void()> callback = {}) override;
    // Closes and then shows the screen; the navigator leaves an already active screen in place.
    void hideChange(const QString &screenId, const std::function<void()> &callback = {});
    void setToScreen();

    const SlideMenuEntries &entries() const { return _entries; }
    // The y of each line between two groups.
    QVariantList separators() const { return _separators; }

    // The screens that stay reachable without a scanner.
    const QStringList _ableArray = ScreenCatalog::idsWith(ScreenDeclaration::AllowedWithoutScanner);

public Q_SLOTS:
    void Button_triggeredHandler(const QString &label);

Q_SIGNALS:
    void openChanged();
    void groupsChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/screens/SlideMenu.qml"); }
    void initialize() override;

private:
    void connectionActive_Handler(GlobalEvent &event);
    void connectionLost_Handler(GlobalEvent &event);

    void setOpen(bool open);
    // Moves the drawer and the pushed view; `onEnd` runs when the view's slide ends, unless a newer
    // slide took the view over first.
    void slide(bool opening, std::function<void()> onEnd);
    void lockTo(double alpha, bool hideAtEnd);
    QString activeScreenId() const;
    void rebuildGroups();
    Button *makeEntryButton(const SlideMenuEntry &entry);

    QPointer<ScreenNavigator> _navigator;
    QPointer<QQuickItem> _lockScreen;
    SlideMenuEntries _entries;
    QTimer _openFlagTimer;
    Button *_head = nullptr;
    QVariantList _separators;
    std::unique_ptr<SharedTextSize> _entryTextSize;
};
