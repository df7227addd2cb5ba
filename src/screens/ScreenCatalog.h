#pragma once

#include "events/ScreenId.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Screen;

// Where a screen sits in the left drawer; group 0: the drawer has no entry for it.
struct DrawerPlace {
    int group = 0;
    QString labelKey;
    QString icon;
};

// Everything the shell needs to know about one screen, in one row of ScreenCatalog::all().
struct ScreenDeclaration {
    enum Trait {
        Plain = 0,
        AllowedWithoutScanner = 0x1, // its drawer entry stays enabled while no scanner is connected
        StaysOnLostConnection = 0x2, // a lost connection or a running scan does not send it home
        GetsToolDrawer =
            0x4, // the navigator hands it the tool drawer as `slideRight`, the view as `bubbleTools`
    };
    Q_DECLARE_FLAGS(Traits, Trait)

    QString id;
    std::function<Screen *()> create;
    DrawerPlace drawer;
    Traits traits;

    bool has(Trait trait) const { return traits.testFlag(trait); }
};
Q_DECLARE_OPERATORS_FOR_FLAGS(ScreenDeclaration::Traits)

// The one list of the app's screens; the navigator, the drawer and the root view read it.
class ScreenCatalog
{
public:
    // In the drawer's order.
    static const QList<ScreenDeclaration> &all();
    static QStringList ids();
    static QStringList idsWith(ScreenDeclaration::Trait trait);
};
