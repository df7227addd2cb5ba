/*
 * Drives numeric properties of a `QObject` from their current values to given end values. Each
 * tween lists itself in a shared registry under its target; `to` creates one and starts it
 * directly or through a delay timer. `start` takes properties over from running tweens, reads the
 * start values and lets a 0 to 1 animation call `apply`. Completion, a kill and the loss of the
 * target all end in `drop`, which unregisters the tween and defers its deletion.
 */
#include "kit/Tween.h"

#include "kit/KitTime.h"

#include <QTimer>
#include <QVariantAnimation>

namespace
{
bool g_fadeAndHide = false;
QMultiHash<const QObject *, Tween *> &registry()
{
    static QMultiHash<const QObject *, Tween *> tweens;
    return tweens;
}
} // namespace

QPointer<Tween> Tween::to(QObject *target, double seconds, const QVariantMap &properties, Vars vars)
{
    if (!target || properties.isEmpty())
        return nullptr;
    QPointer<Tween> tween = new Tween(target, seconds, properties, std::move(vars));
    // A tween with neither delay nor duration runs to its end, end action included, inside this
    // call.
    if (tween->_vars.delay <= 0)
        tween->start();
    else
        tween->_delayTimer->start(KitTime::ms(tween->_vars.delay));
    return tween;
}

Tween::Tween(QObject *target, double seconds, const QVariantMap &properties, Vars vars)
    : _target(target), _key(target), _vars(std::move(vars)), _seconds(seconds)
{
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        _to.insert(it.key(), it.value().toDouble());
    registry().insert(target, this);
    connect(target, &QObject::destroyed, this, &Tween::drop);
    _delayTimer = new QTimer(this);
    _delayTimer->setSingleShot(true);
    connect(_delayTimer, &QTimer::timeout, this, &Tween::start);
}

void Tween::start()
{
    if (_done || !_target)
        return;
    takeOverFromOthers();
    // Start values are read now rather than at creation, so a delayed tween continues from
    // wherever the property stands after the delay.
    for (auto it = _to.cbegin(); it != _to.cend(); ++it)
        _from.insert(it.key(), readProperty(it.key()));
    _running = true;
    if (KitTime::ms(_seconds) <= 0) {
        apply(1.0);
        finish();
        return;
    }
    _animation = new QVariantAnimation(this);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(KitTime::ms(_seconds));
    _animation->setEasingCurve(_vars.easing);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { apply(value.toDouble()); });
    // An easing curve need not end at 1, so the end values are written explicitly before
    // finishing.
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        apply(1.0);
        finish();
    });
    _animation->start();
}

void Tween::takeOverFromOthers()
{
    const QStringList mine = _to.keys();
    // A copied list, because giveUp can drop a tween and so remove it from the registry during the
    // loop.
    const QList<Tween *> others = registry().values(_target.data());
    for (Tween *other : others) {
        if (other != this && other->_running && !other->_done)
            other->giveUp(mine);
    }
}

void Tween::giveUp(const QStringList &names)
{
    for (const QString &name : names) {
        _to.remove(name);
        _from.remove(name);
    }
    if (_to.isEmpty())
        drop();
}

void Tween::apply(double progress)
{
    // A property change may start a tween that takes properties from this one: walk a copy.
    const QHash<QString, double> targets = _to;
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        // Writing a property can run code that kills this tween or destroys the target.
        if (_done || !_target)
            return;
        if (!_to.contains(it.key()))
            continue;
        // The end value itself at the end: from + (to - from) can miss it by a rounding step.
        const double from = _from.value(it.key());
        // Example: from 0.2 to 1.0 at progress 0.5 writes 0.2 + 0.8 * 0.5 = 0.6.
        writeProperty(it.key(), progress >= 1.0 ? it.value() : from + (it.value() - from) * progress);
    }
}

double Tween::readProperty(const QString &name) const
{
    if (name == FADE_AND_HIDE)
        return _target->property("opacity").toDouble();
    return _target->property(name.toUtf8().constData()).toDouble();
}

void Tween::writeProperty(const QString &name, double value)
{
    if (name == FADE_AND_HIDE) {
        _target->setProperty("opacity", value);
        if (g_fadeAndHide)
            _target->setProperty("visible", value > 0.0);
        return;
    }
    _target->setProperty(name.toUtf8().constData(), value);
}

void Tween::finish()
{
    if (_done)
        return;
    // Moved out first, since drop clears it; it runs after drop so that the action finds this
    // tween gone from the registry and can start another.
    auto onComplete = std::move(_vars.onComplete);
    drop();
    if (onComplete)
        onComplete();
}

void Tween::drop()
{
    if (_done)
        return;
    _done = true;
    _running = false;
    _vars.onComplete = nullptr;
    registry().remove(_key, this);
    if (_animation)
        _animation->stop();
    _delayTimer->stop();
    // Deferred, because drop can be reached from this tween's own animation signal or from within
    // the loop in apply.
    deleteLater();
}

void Tween::killTweensOf(QObject *target)
{
    const QList<Tween *> tweens = registry().values(target);
    for (Tween *tween : tweens)
        tween->drop();
}

QList<Tween *> Tween::tweensOf(const QObject *target)
{
    return registry().values(target);
}

void Tween::setFadeAndHideEnabled(bool enabled)
{
    g_fadeAndHide = enabled;
}
