#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class Button;
class Label;

// Texts of one form or list drawn at one size: the smallest that any of them takes by itself to fit its
// place. Whenever one member's own size changes (a new text, a new width) the others follow.
class SharedTextSize : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A member joins once; one that is deleted leaves.
    void add(Label *label);
    void add(Button *button);
    // The size every member is drawn at; 0 without members.
    int pixelSize() const { return _pixelSize; }

private:
    struct Member {
        QPointer<QObject> item;
        std::function<int()> ownSize;
        std::function<void(int)> setCap;
    };
    bool holds(const QObject *item) const;
    void update();

    std::vector<Member> _members;
    int _pixelSize = 0;
};
