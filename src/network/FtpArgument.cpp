/*
 * One control character, CR and LF included, refuses the argument.
 */
#include "network/FtpArgument.h"

bool FtpArgument::isSafe(const QString &argument)
{
    for (const QChar c : argument) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
