#pragma once

#include <QString>
#include <QStringList>

// The supported locales that match the preferences, in the preferences' order, each once, then the
// fallback unless it is already there. A preference matches the supported locale of its language,
// whatever the region ("de-AT" and "de" both match "de_DE").
QStringList orderLocales(const QStringList &supported, const QStringList &preferences,
                         const QString &fallback);
