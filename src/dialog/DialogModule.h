#pragma once

#include "config/ScannerRecords.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Shows alerts, toasts and the label-name input through the platform's native dialogs, and turns the
// pressed button into an answer for the scanner or a change of screen.
class DialogModule : public QObject
{
    Q_OBJECT
public:
    explicit DialogModule(QObject *parent = nullptr);

    void init();
    // `otherLabels` and `cancelLabel` are kept for the callers' sake; the buttons come from `data`.
    void showDialog(const QString &title, const QString &message, const QStringList &otherLabels,
                    const QString &cancelLabel, const MessageboxRecord &data);
    void showToast(const QString &text, int length);
    void closeDialog();
};
