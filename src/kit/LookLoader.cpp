/*
 * Creates the QML item that draws a control, from components cached by address for the current
 * engine. load() builds the look with the owner as its `control` property and marks it, so that
 * lookOf() and dropLooks() can tell it from the owner's other children.
 */
#include "kit/LookLoader.h"

#include "loader/IconImageProvider.h"

#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>

namespace
{
constexpr const char *kLookMark = "_qvLook";
bool isLook(const QQuickItem *item)
{
    return item->property(kLookMark).toBool();
}

QPointer<QQmlEngine> g_engine;
QHash<QString, QPointer<QQmlComponent>> g_components;

QQmlComponent *componentFor(const QString &url)
{
    QQmlEngine *engine = LookLoader::engine(); // first: a new engine empties the cache
    auto it = g_components.constFind(url);
    // The pointer is null when the component was deleted with its engine; a new one is then made.
    if (it != g_components.constEnd() && *it)
        return *it;
    // Synchronous loading is preferred because load() creates an object from the component right
    // away.
    auto *component = new QQmlComponent(engine, QUrl(url), QQmlComponent::PreferSynchronous, engine);
    g_components.insert(url, component);
    return component;
}
} // namespace

QQmlEngine *LookLoader::engine()
{
    if (g_engine)
        return g_engine;
    // The app hands over its window's engine (with the icon provider); without one (tests) we make our own.
    if (QQuickStyle::name().isEmpty())
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    auto *engine = new QQmlEngine;
    engine->addImageProvider(QStringLiteral("icon"), new IconImageProvider);
    setEngine(engine);
    return g_engine;
}

void LookLoader::setEngine(QQmlEngine *engine)
{
    if (g_engine == engine)
        return;
    g_components.clear(); // components belong to the engine they were compiled in
    g_engine = engine;
}

QQuickItem *LookLoader::load(QQuickItem *owner, const QString &url)
{
    QQmlComponent *component = componentFor(url);
    if (component->isError()) {
        qWarning() << "look" << url << "failed:" << component->errors();
        return nullptr;
    }
    // `control` is set before the look's bindings are first evaluated, so they do not start with a
    // null owner.
    QObject *object = component->createWithInitialProperties(
        {{QStringLiteral("control"), QVariant::fromValue(owner)}}, engine()->rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    // Covers both a failed creation, where deleting null does nothing, and a root object that is
    // no QQuickItem.
    if (!item) {
        qWarning() << "look" << url << "is no item:" << component->errors();
        delete object;
        return nullptr;
    }
    item->setParentItem(owner);
    // This parent gives ownership; the parent item set above only places the look in the scene.
    item->setParent(owner);
    item->setProperty(kLookMark, true);
    item->setZ(-1); // the look is the control's background: items the class adds itself lie above it
    return item;
}

QQuickItem *LookLoader::lookOf(const QQuickItem *owner)
{
    const QList<QQuickItem *> children = owner->childItems();
    for (QQuickItem *child : children) {
        if (isLook(child))
            return child;
    }
    return nullptr;
}

void LookLoader::dropLooks(QQuickItem *owner)
{
    // childItems() returns a copy, so deleting a child, which takes it off the owner's own list,
    // does not disturb the loop.
    const QList<QQuickItem *> children = owner->childItems();
    for (QQuickItem *child : children) {
        if (isLook(child))
            delete child;
    }
}
