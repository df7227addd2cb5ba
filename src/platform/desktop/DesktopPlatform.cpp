/*
 * Creates the device, dialogs and mail services as children of the application object, which must
 * exist first; web views are made on demand by a factory.
 */
#include "platform/desktop/DesktopPlatform.h"

#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopMailComposer.h"
#include "platform/desktop/DesktopNativeDialogs.h"
#include "platform/desktop/DesktopWebView.h"

#include <QGuiApplication>

void installDesktopPlatform()
{
    Device::setInstance(new DesktopDevice(qGuiApp));
    NativeDialogs::setInstance(new DesktopNativeDialogs(qGuiApp));
    MailComposer::setInstance(new DesktopMailComposer(qGuiApp));
    EmbeddedWebView::setFactory([] { return new DesktopWebView; });
}
