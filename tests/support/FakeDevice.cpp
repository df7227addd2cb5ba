/*
 * Installs itself as the global Device on construction and, on destruction, withdraws only if no
 * other device has taken its place.
 */
#include "support/FakeDevice.h"

FakeDevice::FakeDevice()
{
    Device::setInstance(this);
}

FakeDevice::~FakeDevice()
{
    if (Device::instance() == this)
        Device::setInstance(nullptr);
}
