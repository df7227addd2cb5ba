#include "viewcontroller/MainView.h"

MainView::MainView(QQuickItem *parent) : QQuickItem(parent) {}
