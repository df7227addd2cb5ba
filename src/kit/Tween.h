#pragma once

#include <QEasingCurve>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QVariantAnimation;
class QTimer;

struct TweenVars {
    double delay = 0.0; // seconds
    QEasingCurve easing = QEasingCurve(QEasingCurve::Linear);
    std::function<void()> onComplete;
};

// The tween service: animates numeric Qt properties of an object over a time, after an optional delay,
// then runs an end action.
//
// Take-over: when a tween starts (its delay over), every other running tween of the same object gives up
// the properties the new one animates; a tween left with no property is dropped with its end action, which
// never runs. Tweens still waiting out their delay are not touched; they take over in turn when they start.
//
// FADE_AND_HIDE ("fadeAndHide") animates `opacity` and, once switched on with setFadeAndHideEnabled,
// keeps `visible` false at opacity 0 and true above it.
//
// The default easing is linear. Durations and delays run on KitTime's clock. A tween whose object is
// destroyed is dropped.
class Tween : public QObject
{
    Q_OBJECT
public:
    static inline const QString FADE_AND_HIDE = QStringLiteral("fadeAndHide");

    using Vars = TweenVars;

    // Starts a tween of `properties` (name -> end value) on `target`; with no delay it starts at once.
    static QPointer<Tween> to(QObject *target, double seconds, const QVariantMap &properties, Vars vars = {});
    // Drops every tween of `target`, running no end action.
    static void killTweensOf(QObject *target);
    // The tweens of `target` that still own a property, waiting or running.
    static QList<Tween *> tweensOf(const QObject *target);

    static void setFadeAndHideEnabled(bool enabled);

private:
    Tween(QObject *target, double seconds, const QVariantMap &properties, Vars vars);
    void start();
    void takeOverFromOthers();
    void giveUp(const QStringList &names);
    void apply(double progress);
    void finish();
    void drop();
    void writeProperty(const QString &name, double value);
    double readProperty(const QString &name) const;

    QPointer<QObject> _target;
    const QObject *_key; // the registry key, still valid for removal after the target is gone
    QHash<QString, double> _from;
    QHash<QString, double> _to;
    Vars _vars;
    double _seconds;
    bool _running = false;
    bool _done = false;
    QTimer *_delayTimer = nullptr;
    QVariantAnimation *_animation = nullptr;
};
