#pragma once

#include "network/ReplyElement.h"

#include <QString>
#include <QXmlStreamAttributes>

class QXmlStreamReader;

#include <vector>

// A scanner message read into a small element tree in one streaming pass, so that reading it costs
// time in proportion to its length. Whitespace between elements is dropped, comments and processing
// instructions are skipped, element and attribute names keep their colon: the reading the replies
// were always given.
class ReplyDocument
{
public:
    // Replies nest a few levels; anything far deeper is refused while it is read.
    static constexpr int MAX_NESTING = 32;

    // False, with an empty document, when the text is not well-formed XML or nests too deep.
    bool setContent(const QString &text);
    ReplyElement documentElement() const { return ReplyElement::at(this, _nodes.empty() ? -1 : 0); }

private:
    friend class ReplyElement;
    struct Node {
        QString name; // empty for a run of text
        QXmlStreamAttributes attributes;
        QString text;
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
    };

    bool read(QXmlStreamReader &reader);
    int append(Node &&node, int parent);
    // The first element named `name` from `node` on along its siblings; -1 when there is none.
    int elementFrom(int node, QAnyStringView name) const;
    void appendText(QString &out, int node) const;

    std::vector<Node> _nodes;
};
