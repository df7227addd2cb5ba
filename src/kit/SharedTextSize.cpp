/*
 * Draws a group of labels and buttons at the smallest size any of them needs. add() stores
 * callbacks that read a member's own size and set its cap; size changes and deletions lead to
 * update(), which hands the new minimum to the whole group.
 */
#include "kit/SharedTextSize.h"

#include "kit/Button.h"
#include "kit/Label.h"

#include <algorithm>

bool SharedTextSize::holds(const QObject *item) const
{
    return std::any_of(_members.cbegin(), _members.cend(),
                       [item](const Member &m) { return m.item == item; });
}

void SharedTextSize::add(Label *label)
{
    if (holds(label))
        return;
    _members.push_back({label, [label] { return label->ownPixelSize(); },
                        [label](int pixels) { label->setPixelSizeCap(pixels); }});
    connect(label, &Label::ownPixelSizeChanged, this, &SharedTextSize::update);
    connect(label, &QObject::destroyed, this, &SharedTextSize::update);
    update();
}

void SharedTextSize::add(Button *button)
{
    if (holds(button))
        return;
    _members.push_back({button, [button] { return button->ownLabelPixelSize(); },
                        [button](int pixels) { button->setLabelPixelSizeCap(pixels); }});
    connect(button, &Button::ownLabelPixelSizeChanged, this, &SharedTextSize::update);
    connect(button, &QObject::destroyed, this, &SharedTextSize::update);
    update();
}

void SharedTextSize::update()
{
    // Must come first: the callbacks hold raw pointers, and a destroyed member's QPointer is
    // already null here.
    std::erase_if(_members, [](const Member &m) { return m.item.isNull(); });
    int smallest = 0;
    for (const Member &m : _members) {
        const int own = m.ownSize();
        // Sizes of 0 or less don't count: 30, 0 and 24 give 24.
        if (own > 0)
            smallest = smallest > 0 ? std::min(smallest, own) : own;
    }
    _pixelSize = smallest;
    for (const Member &m : _members)
        m.setCap(smallest);
}
