#pragma once

class LocalePackage;

// Loads the small en_US bundle under fixtures/locale into `locale`, so that the texts the code
// under test adds are known to the test; false when it did not load in time.
bool loadFixtureLocale(LocalePackage &locale);
