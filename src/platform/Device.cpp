/*
 * Holds the app-wide Device pointer, null until setInstance is called; replacing it deletes
 * nothing.
 */
#include "platform/Device.h"

namespace
{
Device *&current()
{
    static Device *device = nullptr;
    return device;
}
} // namespace

Device *Device::instance()
{
    return current();
}

void Device::setInstance(Device *device)
{
    current() = device;
}
