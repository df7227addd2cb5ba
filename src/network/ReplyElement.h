#pragma once

#include <QAnyStringView>
#include <QString>

class ReplyDocument;

// One element of a parsed reply, a light handle into its document (which must outlive it). A null
// element answers every question with "" or another null element, so a reply that lacks a part reads
// as empty fields.
class ReplyElement
{
public:
    ReplyElement() = default;

    bool isNull() const { return !_document; }
    QString tagName() const;
    // "" when the element has no such attribute.
    QString attribute(QAnyStringView name) const;
    ReplyElement firstChildElement(QAnyStringView name) const;
    ReplyElement nextSiblingElement(QAnyStringView name) const;
    // All text inside the element, its children's included, in document order.
    QString text() const;

private:
    friend class ReplyDocument;
    ReplyElement(const ReplyDocument *document, int node) : _document(document), _node(node) {}
    static ReplyElement at(const ReplyDocument *document, int node);

    const ReplyDocument *_document = nullptr;
    int _node = -1;
};
