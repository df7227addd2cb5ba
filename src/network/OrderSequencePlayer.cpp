#include "network/OrderSequencePlayer.h"

void OrderSequencePlayer::start(const QStringList &orders)
{
    _orderSequence = orders;
    _currentOrder = 0;
}

std::optional<int> OrderSequencePlayer::progress() const
{
    if (_orderSequence.contains(QStringLiteral("startScan")) ||
        _orderSequence.contains(QStringLiteral("pauseScan")))
        return std::nullopt;
    // An empty request counts as done rather than dividing by zero.
    if (_orderSequence.isEmpty())
        return 100;
    // 100 * sent / length, halves up, in whole numbers so that no halves are lost to rounding.
    const qsizetype length = _orderSequence.size();
    return static_cast<int>((200 * qsizetype(_currentOrder) + length) / (2 * length));
}

std::optional<QString> OrderSequencePlayer::takeNextOrder()
{
    if (_currentOrder >= _orderSequence.size()) {
        clear();
        return std::nullopt;
    }
    _orderSent = true;
    return _orderSequence.at(_currentOrder++);
}

bool OrderSequencePlayer::takeAdvance()
{
    if (!_orderSent)
        return false;
    _orderSent = false;
    return true;
}

void OrderSequencePlayer::clear()
{
    _orderSent = false;
    _currentOrder = 0;
    _orderSequence.clear();
}
