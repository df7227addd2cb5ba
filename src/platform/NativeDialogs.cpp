/*
 * Holds one dialogs pointer for the whole process, null until setInstance() stores one; nothing
 * here deletes it.
 */
#include "platform/NativeDialogs.h"

namespace
{
NativeDialogs *&current()
{
    static NativeDialogs *dialogs = nullptr;
    return dialogs;
}
} // namespace

NativeDialogs *NativeDialogs::instance()
{
    return current();
}

void NativeDialogs::setInstance(NativeDialogs *dialogs)
{
    current() = dialogs;
}
