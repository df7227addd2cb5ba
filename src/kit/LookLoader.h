#pragma once

#include <QString>

class QQmlEngine;
class QQuickItem;

// Loads a control's look (a QML file beside its class, at qrc:/qv/<folder>/<Name>.qml) into the control.
// The look sees its owner as the property `control`, fills it and lies below the owner's other children.
// Every look of the app comes from one engine, so that image providers registered on it (the icon atlas)
// serve every look.
namespace LookLoader
{
// The engine the looks are made in: the one set, else the app window's, else (tests) one of our own with
// the icon provider and Qt Quick Controls' Basic style as the stock look.
QQmlEngine *engine();
void setEngine(QQmlEngine *engine);

// The look's root item, a child of `owner`; nullptr (with a warning) when the file fails to load.
QQuickItem *load(QQuickItem *owner, const QString &url);
// The look loaded into `owner`, or nullptr.
QQuickItem *lookOf(const QQuickItem *owner);
// Deletes the looks loaded into `owner`; owners call it first thing in their destructor, while the looks'
// bindings can still read them.
void dropLooks(QQuickItem *owner);
} // namespace LookLoader
