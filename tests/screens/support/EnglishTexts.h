#pragma once

// Loads the en_US bundle from the installation folder into the registry's locale package, so that
// screens under test show their real texts.
namespace EnglishTexts
{
void install();
}
