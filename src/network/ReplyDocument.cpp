#include "network/ReplyDocument.h"

#include <QXmlStreamReader>

#include <QHashFunctions>

#include <limits>
#include <type_traits>

namespace
{
constexpr std::size_t kFirstTableSize = 64;
}

bool ReplyDocument::setContent(const QString &text)
{
    _nodes.clear();
    _attributes.clear();
    _names.clear();
    _lastName = 0;
    _nameTable.assign(kFirstTableSize, -1);
    _chars.resize(0); // keeps its capacity, as the tables do
    _charsOverflow = false;
    // A reply has about one node per 25 characters and one attribute per 45; reserving more than it
    // needs costs no memory it does not touch, growing would copy the tables.
    _chars.reserve(text.size());
    _nodes.reserve(text.size() / 12);
    _attributes.reserve(text.size() / 16);
    QXmlStreamReader reader(text);
    // Some replies have names with a colon and declare no namespace.
    reader.setNamespaceProcessing(false);
    if (read(reader) && !reader.hasError() && !_charsOverflow)
        return true;
    _nodes.clear();
    return false;
}

bool ReplyDocument::read(QXmlStreamReader &reader)
{
    std::vector<OpenElement> open;
    int typeDeclarations = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) >= MAX_NESTING)
                return false;
            Node node;
            node.name = internName(reader.qualifiedName());
            node.firstAttribute = int(_attributes.size());
            // Held const: iterating the reader's shared list as a temporary would copy it.
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes)
                _attributes.push_back({internName(a.qualifiedName()), keep(a.value())});
            node.attributeCount = int(_attributes.size()) - node.firstAttribute;
            open.push_back({append(node, open.empty() ? nullptr : &open.back())});
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // A run of blanks is no text, even when spelled as character references; CDATA always is.
            if (!open.empty() && (reader.isCDATA() || !reader.text().trimmed().isEmpty()))
                addText(reader.text(), open.back());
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

int ReplyDocument::append(const Node &node, OpenElement *parent)
{
    const int index = int(_nodes.size());
    _nodes.push_back(node);
    if (parent) {
        if (parent->lastChild >= 0)
            _nodes[parent->lastChild].nextSibling = index;
        else
            _nodes[parent->node].firstChild = index;
        parent->lastChild = index;
    }
    return index;
}

void ReplyDocument::addText(QStringView text, OpenElement &parent)
{
    Node &element = _nodes[parent.node];
    if (element.firstChild < 0 && element.text.isNone()) {
        element.text = keep(text);
        return;
    }
    Node node;
    node.text = keep(text);
    append(node, &parent);
}

ReplyDocument::Span ReplyDocument::keep(QStringView text)
{
    if (_chars.size() + text.size() > std::numeric_limits<int>::max()) {
        _charsOverflow = true;
        return Span{0, 0};
    }
    const Span span{int(_chars.size()), int(text.size())};
    _chars.append(text);
    return span;
}

// Names asked for as UTF-16 (the parser's own literals) are compared as they are; others are
// converted once.
int ReplyDocument::findName(QAnyStringView name) const
{
    return name.visit([this, name](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>)
            return findName(view);
        else
            return findName(QStringView(name.toString()));
    });
}

// A reply uses a few dozen names in a repeating order, so the name after the last one found is tried
// first: the next one asked for is nearly always that one. Any other is found through the table.
int ReplyDocument::findName(QStringView name) const
{
    const qsizetype count = qsizetype(_names.size());
    if (count == 0)
        return -1;
    const qsizetype next = _lastName + 1 < count ? _lastName + 1 : 0;
    if (chars(_names[next]) == name) {
        _lastName = next;
        return int(next);
    }
    const std::size_t mask = _nameTable.size() - 1;
    for (std::size_t slot = qHash(name) & mask; _nameTable[slot] >= 0; slot = (slot + 1) & mask) {
        const int id = _nameTable[slot];
        if (chars(_names[id]) == name) {
            _lastName = id;
            return id;
        }
    }
    return -1;
}

int ReplyDocument::internName(QStringView name)
{
    const int id = findName(name);
    if (id >= 0)
        return id;
    _names.push_back(keep(name));
    const int added = int(_names.size()) - 1;
    _lastName = added;
    if (_names.size() * 2 > _nameTable.size()) {
        _nameTable.assign(_nameTable.size() * 2, -1);
        for (int known = 0; known <= added; ++known)
            addToNameTable(known);
    } else {
        addToNameTable(added);
    }
    return added;
}

void ReplyDocument::addToNameTable(int id)
{
    const std::size_t mask = _nameTable.size() - 1;
    std::size_t slot = qHash(chars(_names[id])) & mask;
    while (_nameTable[slot] >= 0)
        slot = (slot + 1) & mask;
    _nameTable[slot] = id;
}

QString ReplyDocument::tagName(int node) const
{
    const int name = _nodes[node].name;
    return name < 0 ? QString() : chars(_names[name]).toString();
}

int ReplyDocument::elementFrom(int node, QAnyStringView name) const
{
    const int id = findName(name);
    for (; id >= 0 && node >= 0; node = _nodes[node].nextSibling) {
        if (_nodes[node].name == id)
            return node;
    }
    return -1;
}

QString ReplyDocument::attribute(int node, QAnyStringView name) const
{
    const int id = findName(name);
    const Node &n = _nodes[node];
    for (int i = n.firstAttribute; id >= 0 && i < n.firstAttribute + n.attributeCount; ++i) {
        if (_attributes[i].name == id)
            return chars(_attributes[i].value).toString();
    }
    return QString();
}

QString ReplyDocument::text(int node) const
{
    // Most elements hold one run of text: one copy of exactly its size.
    const Node &n = _nodes[node];
    if (n.firstChild < 0)
        return n.text.isNone() ? QString() : chars(n.text).toString();
    QString out;
    appendText(out, node);
    return out;
}

void ReplyDocument::appendText(QString &out, int node) const
{
    const Node &n = _nodes[node];
    if (!n.text.isNone())
        out.append(chars(n.text));
    for (int child = n.firstChild; child >= 0; child = _nodes[child].nextSibling)
        appendText(out, child);
}
