#pragma once

#include <QStringList>
#include <QVariantList>

// Picker entries that show the texts as they stand, one per text.
QVariantList textEntries(const QStringList &texts);
