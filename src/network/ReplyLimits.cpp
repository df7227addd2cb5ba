/*
 * Texts of exactly `max` characters pass unchanged; longer ones keep their first `max` and are
 * logged with both lengths.
 */
#include "network/ReplyLimits.h"

#include <QtGlobal>

QString ReplyLimits::clipped(const QString &text, qsizetype max, const char *what)
{
    if (text.size() <= max)
        return text;
    qWarning("Command connection: %s of %lld characters is cut to %lld", what, qlonglong(text.size()),
             qlonglong(max));
    return text.left(max);
}
