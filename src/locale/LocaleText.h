#pragma once

#include <QString>

// The text of a key of the app's one bundle ("qv_localization") in the chosen locale; "" before the
// bundles are loaded or when no locale of the chain has the key.
QString localeText(const QString &key);
