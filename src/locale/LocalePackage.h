#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// Bundle texts per locale and bundle name, looked up along the locale chain.
class LocalePackage : public QObject
{
    Q_OBJECT
public:
    explicit LocalePackage(QObject *parent = nullptr);

    // The value of the key in the first locale of the chain whose bundle holds it; "" when none does.
    QString lookup(const QString &bundle, const QString &key) const;
};
