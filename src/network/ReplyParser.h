#pragma once

#include "config/ScannerData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One thing the connection does for a handled message, in the order the parser asks for them.
struct ReplyEffect {
    enum class Kind {
        SendOrder, // text: the order name to write
        StartProgressTimer,
        StopProgressTimer,
        ResetProgressCount, // the progress timer's tick count back to 0
        ResetProgress,      // the progress share back to 0
        RaiseEvent,         // text: event type, data: its data; raised at once
        ShowToast,          // text, number: length
        ShowDialog,         // text: title, message, labels, cancelLabel, box
        CloseDialog,
        EndSequence,         // drop the rest of the order sequence
        HoldSequence,        // the player no longer waits for an advance
        StartCloseAllNotice, // "socketConnectionFalse" one second later
        TearDown,            // drop the connection
    };
    Kind kind;
    QString text;
    int number = 0;
    QVariant data;
    QString message;
    QStringList labels;
    QString cancelLabel;
    MessageboxRecord box;
};

// What the parser reads of the connection; it changes its copy as it asks for timer changes, so later
// steps of the same message see them.
struct ReplyLinkState {
    int oldMounted = -1;
    bool progressRunning = false;
    int progressCount = 0;
};

struct ReplyOutcome {
    bool parsed = false;
    QList<ReplyEffect> effects;
    QString event; // "" when none was chosen
    QVariant eventData;
};

// One complete message of the command connection -> records in the scanner model, the effects for the
// connection and the one chosen event. No sockets, no timers: the connection performs the outcome.
namespace ReplyParser
{
ReplyOutcome handle(const QString &message, ScannerData &data, ReplyLinkState &state);

// The firmware's major.minor as a number; none for a text that does not read as one (such a scanner
// passes the check).
std::optional<double> firmwareNumber(const QString &tksServer);
bool firmwareRefused(const QString &tksServer);
} // namespace ReplyParser
