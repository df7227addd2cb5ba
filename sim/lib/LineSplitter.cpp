/*
 * Cuts at the first "\n": "ab\r\ncd" gives "ab" and leaves "cd" in the buffer.
 */
#include "LineSplitter.h"

bool LineSplitter::takeLine(QByteArray *buffer, QByteArray *line)
{
    const qsizetype end = buffer->indexOf('\n');
    if (end < 0)
        return false;
    *line = buffer->left(end);
    buffer->remove(0, end + 1);
    if (line->endsWith('\r'))
        line->chop(1);
    return true;
}
