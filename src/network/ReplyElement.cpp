/*
 * Answers questions about one element by passing its node index to the document that holds the
 * tables. The null check comes first in each accessor, so lookups can be chained without testing
 * every step.
 */
#include "network/ReplyElement.h"

#include "network/ReplyDocument.h"

ReplyElement ReplyElement::at(const ReplyDocument *document, int node)
{
    return node < 0 ? ReplyElement() : ReplyElement(document, node);
}

QString ReplyElement::tagName() const
{
    return isNull() ? QString() : _document->tagName(_node);
}

QString ReplyElement::attribute(QAnyStringView name) const
{
    return isNull() ? QString() : _document->attribute(_node, name);
}

ReplyElement ReplyElement::firstChildElement(QAnyStringView name) const
{
    if (isNull())
        return ReplyElement();
    // The search starts at the first child and follows the siblings; no match gives -1, which at()
    // turns into a null element.
    return at(_document, _document->elementFrom(_document->_nodes[_node].firstChild, name));
}

ReplyElement ReplyElement::nextSiblingElement(QAnyStringView name) const
{
    if (isNull())
        return ReplyElement();
    return at(_document, _document->elementFrom(_document->_nodes[_node].nextSibling, name));
}

QString ReplyElement::text() const
{
    return isNull() ? QString() : _document->text(_node);
}
