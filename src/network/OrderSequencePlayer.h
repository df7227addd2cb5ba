#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Plays a list of orders one at a time: each step sends the next order, and the next step is
// released by whatever the scanner sends next. No time-outs, no retries, no matching of replies.
class OrderSequencePlayer
{
public:
    // Replaces any sequence in flight; an order still unanswered then counts for the new one.
    void start(const QStringList &orders);
    // Share of the orders sent so far, rounded; none while a scan sequence plays (scans report their own).
    std::optional<int> progress() const;
    // The order to write now; none when the sequence is over (which also ends it).
    std::optional<QString> takeNextOrder();
    // Whether a step is due: true once per written order, when an answer or an FTP end arrives.
    bool takeAdvance();
    // Stops waiting for the order in flight without playing on (firmware refusal).
    void stopWaiting() { _orderSent = false; }
    // Drops the sequence in flight ("scan in progress").
    void clear();

    const QStringList &orderSequence() const { return _orderSequence; }
    int currentOrder() const { return _currentOrder; }
    bool orderSent() const { return _orderSent; }

private:
    QStringList _orderSequence;
    int _currentOrder = 0;
    bool _orderSent = false;
};
