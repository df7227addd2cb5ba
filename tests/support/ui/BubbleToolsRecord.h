#pragma once

#include "bubble/BubbleTools.h"

#include <QStringList>

#include <functional>

// The bubble view as its screen and tool drawer see it: records the orders and undo clicks it gets.
class BubbleToolsRecord : public BubbleTools
{
public:
    QStringList orders;
    int undoClicks = 0;
    // Runs as each order arrives, to look at the caller's state at that moment.
    std::function<void()> onOrder;

    void panoramaOrder_Handler(const QString &order) override
    {
        orders << order;
        if (onOrder)
            onOrder();
    }
    void undoClick_Handler() override { ++undoClicks; }
};
