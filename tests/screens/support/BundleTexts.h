#pragma once

#include <QString>

// Loads one locale's bundle (with the en_US bundle for what it lacks) from the installation folder into
// the registry's locale package, so that screens under test show their real texts in that language.
namespace BundleTexts
{
void install(const QString &locale);
}
