/*
 * Holds the app-wide MailComposer pointer, null until setInstance is called; the object stays its
 * creator's to delete.
 */
#include "platform/MailComposer.h"

namespace
{
MailComposer *&current()
{
    static MailComposer *composer = nullptr;
    return composer;
}
} // namespace

MailComposer *MailComposer::instance()
{
    return current();
}

void MailComposer::setInstance(MailComposer *composer)
{
    current() = composer;
}
