#include "network/ReplyDocument.h"

#include <QXmlStreamReader>

bool ReplyDocument::setContent(const QString &text)
{
    _nodes.clear();
    QXmlStreamReader reader(text);
    // Some replies have names with a colon and declare no namespace.
    reader.setNamespaceProcessing(false);
    if (read(reader) && !reader.hasError())
        return true;
    _nodes.clear();
    return false;
}

bool ReplyDocument::read(QXmlStreamReader &reader)
{
    std::vector<int> open;
    int typeDeclarations = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (int(open.size()) >= MAX_NESTING)
                return false;
            open.push_back(
                append(Node{reader.qualifiedName().toString(), reader.attributes(), {}, -1, -1, -1},
                       open.empty() ? -1 : open.back()));
            break;
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // A run of blanks is no text, even when spelled as character references; CDATA always is.
            if (!open.empty() && (reader.isCDATA() || !reader.text().trimmed().isEmpty()))
                append(Node{{}, {}, reader.text().toString(), -1, -1, -1}, open.back());
            break;
        case QXmlStreamReader::DTD:
            // The stream reader lets a second document type through; the document model never did.
            if (++typeDeclarations > 1)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

int ReplyDocument::append(Node &&node, int parent)
{
    const int index = int(_nodes.size());
    _nodes.push_back(std::move(node));
    if (parent >= 0) {
        Node &p = _nodes[parent];
        if (p.lastChild >= 0)
            _nodes[p.lastChild].nextSibling = index;
        else
            p.firstChild = index;
        p.lastChild = index;
    }
    return index;
}

int ReplyDocument::elementFrom(int node, QAnyStringView name) const
{
    for (; node >= 0; node = _nodes[node].nextSibling) {
        if (!_nodes[node].name.isEmpty() && _nodes[node].name == name)
            return node;
    }
    return -1;
}

void ReplyDocument::appendText(QString &out, int node) const
{
    const Node &n = _nodes[node];
    if (n.name.isEmpty()) {
        out += n.text;
        return;
    }
    for (int child = n.firstChild; child >= 0; child = _nodes[child].nextSibling)
        appendText(out, child);
}
