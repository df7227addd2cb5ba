/*
 * Installs the English texts by passing en_US to BundleTexts.
 */
#include "EnglishTexts.h"

#include "BundleTexts.h"

void EnglishTexts::install()
{
    BundleTexts::install(QStringLiteral("en_US"));
}
