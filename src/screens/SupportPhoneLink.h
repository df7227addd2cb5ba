#pragma once

#include <QString>
#include <QUrl>

// The support's phone number as a "tel:" link for the platform's dialler.
namespace SupportPhoneLink
{
// From a text such as "tel: +49 30 1234-567": "tel:" and the global number, without the blanks and
// visual separators that a "tel:" address may not carry outside them. Invalid unless the text holds a
// number in international form ("+" and 3 to 15 digits) and nothing else.
QUrl fromText(const QString &text);
} // namespace SupportPhoneLink
