#pragma once

// Installs the desktop's implementation of every platform service (device, native dialogs, mail
// composer, embedded web view). Needs the application object; the services live as long as it does.
void installDesktopPlatform();
