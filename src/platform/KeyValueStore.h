#pragma once

#include <QByteArray>
#include <QString>

// The app's private key-value store: one file in the app's private data folder, which the mobile
// platforms encrypt. Every call goes to the file, so several users in one process always agree.
// Swapping it for a keychain later touches only this class.
class KeyValueStore
{
public:
    // An item that was never written reads as an empty value.
    static QByteArray value(const QString &item);
    static void setValue(const QString &item, const QByteArray &value);

    // Where the store lives; tests read it to start from a clean store.
    static QString filePath();
};
