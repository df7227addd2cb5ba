#pragma once

#include "network/ReplyElement.h"

#include <QString>

#include <vector>

class QXmlStreamReader;

// A scanner message read into a small element tree in one streaming pass, so that reading it costs
// time in proportion to its length: flat node and attribute tables, every text in one buffer, every
// name once. Blank runs between elements are dropped, comments and processing instructions skipped,
// and names keep their colon: the reading that the replies were always given.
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
    // Offsets fit an int: a text whose kept characters would not is refused.
    struct Span {
        int at = 0, size = -1; // in _chars; size -1: none
        bool isNone() const { return size < 0; }
    };
    struct Node {
        int name = -1; // -1: a run of text
        // A run of text: its characters. An element: the run it starts with, if any, held here rather
        // than as a child since most elements hold just that one run.
        Span text;
        int firstAttribute = 0, attributeCount = 0;
        int firstChild = -1, nextSibling = -1;
    };
    struct Attribute {
        int name;
        Span value;
    };
    // An element being read and the last of its children so far.
    struct OpenElement {
        int node;
        int lastChild = -1;
    };

    bool read(QXmlStreamReader &reader);
    int append(const Node &node, OpenElement *parent);
    void addText(QStringView text, OpenElement &parent);
    Span keep(QStringView text);
    QStringView chars(Span span) const { return QStringView(_chars).sliced(span.at, span.size); }
    int findName(QAnyStringView name) const; // -1 when no element or attribute has it
    int findName(QStringView name) const;
    int internName(QStringView name);
    void addToNameTable(int id);
    int elementFrom(int node, QAnyStringView name) const;
    QString tagName(int node) const;
    QString attribute(int node, QAnyStringView name) const;
    QString text(int node) const;
    void appendText(QString &out, int node) const;

    std::vector<Node> _nodes;
    std::vector<Attribute> _attributes;
    std::vector<Span> _names; // in _chars
    mutable qsizetype _lastName = 0;
    // Open addressing over the name ids (-1: free), a power of two at least twice as long as the list:
    // a lookup costs the same however many names a message has.
    std::vector<int> _nameTable;
    QString _chars;
    bool _charsOverflow = false;
};
