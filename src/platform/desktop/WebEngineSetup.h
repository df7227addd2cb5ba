#pragma once

// The one place where the desktop's web engine is set up. It must run before the application object
// exists: the engine shares the window's OpenGL context, and both are chosen at that point.
namespace WebEngineSetup
{
void beforeApplication();
} // namespace WebEngineSetup
