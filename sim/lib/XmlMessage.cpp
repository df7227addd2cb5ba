/*
 * Builds one XML message in memory: the constructor opens the root element, the other methods
 * write into it through a shared stream writer, and finish() closes it and returns the bytes.
 */
#include "XmlMessage.h"

XmlMessage::XmlMessage() : _xml(&_bytes)
{
    _xml.writeStartElement(QStringLiteral("xml"));
}

void XmlMessage::beginRet(const QString &cmd, const QString &err, const QString &msg)
{
    // Left open so that text() calls land inside it; each beginRet() needs its endRet().
    _xml.writeStartElement(QStringLiteral("ret"));
    _xml.writeAttribute(QStringLiteral("cmd"), cmd);
    _xml.writeAttribute(QStringLiteral("err"), err);
    _xml.writeAttribute(QStringLiteral("msg"), msg);
}

void XmlMessage::ret(const QString &cmd, const QString &err, const QString &msg)
{
    beginRet(cmd, err, msg);
    endRet();
}

void XmlMessage::event(const QString &child, const QString &word)
{
    _xml.writeStartElement(QStringLiteral("event"));
    _xml.writeTextElement(child, word);
    _xml.writeEndElement();
}

void XmlMessage::messageBox(const QString &typ, const QString &buttons, const QString &err,
                            const QString &text)
{
    _xml.writeStartElement(QStringLiteral("messagebox"));
    _xml.writeAttribute(QStringLiteral("typ"), typ);
    _xml.writeAttribute(QStringLiteral("act"), buttons);
    _xml.writeAttribute(QStringLiteral("err"), err);
    _xml.writeCharacters(text);
    _xml.writeEndElement();
}

QByteArray XmlMessage::finish()
{
    // Closes just one element, so a reply still open here would leave the root without its end
    // tag.
    _xml.writeEndElement();
    return _bytes;
}
