#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

// One message of the command connection: "<xml>" ... "</xml>", with the reply (`ret`), an
// event and a message box as the client reads them. Texts are escaped by the writer.
class XmlMessage
{
public:
    XmlMessage();
    XmlMessage(const XmlMessage &) = delete;
    XmlMessage &operator=(const XmlMessage &) = delete;

    QXmlStreamWriter &xml() { return _xml; }
    void beginRet(const QString &cmd, const QString &err = QStringLiteral("0"),
                  const QString &msg = QStringLiteral("ok"));
    void endRet() { _xml.writeEndElement(); }
    // A whole reply without data.
    void ret(const QString &cmd, const QString &err = QStringLiteral("0"),
             const QString &msg = QStringLiteral("ok"));
    void text(const QString &name, const QString &value) { _xml.writeTextElement(name, value); }
    void event(const QString &child, const QString &word);
    void messageBox(const QString &typ, const QString &buttons, const QString &err, const QString &text);
    QByteArray finish();

private:
    QByteArray _bytes;
    QXmlStreamWriter _xml;
};
