#include "network/ReplyElement.h"

#include "network/ReplyDocument.h"

ReplyElement ReplyElement::at(const ReplyDocument *document, int node)
{
    return node < 0 ? ReplyElement() : ReplyElement(document, node);
}

QString ReplyElement::tagName() const
{
    return isNull() ? QString() : _document->_nodes[_node].name;
}

QString ReplyElement::attribute(QAnyStringView name) const
{
    if (isNull())
        return QString();
    for (const QXmlStreamAttribute &a : _document->_nodes[_node].attributes) {
        if (a.qualifiedName() == name)
            return a.value().toString();
    }
    return QString();
}

ReplyElement ReplyElement::firstChildElement(QAnyStringView name) const
{
    if (isNull())
        return ReplyElement();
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
    QString out;
    if (!isNull())
        _document->appendText(out, _node);
    return out;
}
