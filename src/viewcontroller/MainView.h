#pragma once

#include <QQuickItem>

// The root of the 2D UI: styles, navigator, drawers and status bar.
class MainView : public QQuickItem
{
    Q_OBJECT
public:
    explicit MainView(QQuickItem *parent = nullptr);
};
