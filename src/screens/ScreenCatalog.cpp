/*
 * Keeps one static table that ties each screen id to a factory, a drawer place and trait flags,
 * and answers lookups over it. The factories run only when called, so building the table creates
 * no screen. ids() and idsWith() walk all() from top to bottom, so their results keep the table's
 * order.
 */
#include "screens/ScreenCatalog.h"

#include "screens/DataManagerScreen.h"
#include "screens/FlatviewScreen.h"
#include "screens/ImprintScreen.h"
#include "screens/MainScreen.h"
#include "screens/PanoramaScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/UnbuiltScreen.h"

namespace
{
// Every call of the returned function makes a new T and keeps no pointer to it, so its lifetime is
// up to the caller.
template <class T> std::function<Screen *()> screen()
{
    return [] { return static_cast<Screen *>(new T); };
}

// The key is captured as a QString copy, so the factory does not depend on the pointer passed in.
std::function<Screen *()> unbuilt(const char *titleKey)
{
    const QString key = QString::fromLatin1(titleKey);
    return [key] { return static_cast<Screen *>(new UnbuiltScreen(key)); };
}

using D = ScreenDeclaration;
} // namespace

// To add a screen, replace its unbuilt(...) with screen<YourScreen>(); a new id also needs its
// constant in events/ScreenId.h.
const QList<ScreenDeclaration> &ScreenCatalog::all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<ScreenDeclaration> declarations{
        {ScreenId::mainMenu,
         screen<MainScreen>(),
         {1, "LABEL_SCANNER", "Scanner_icon"},
         D::AllowedWithoutScanner | D::StaysOnLostConnection},
        {ScreenId::panoramaScreen,
         screen<PanoramaScreen>(),
         {1, "LABEL_VIEW360", "View360_icon"},
         D::GetsToolDrawer},
        {ScreenId::flatviewScreen,
         screen<FlatviewScreen>(),
         {1, "LABEL_VIEWFLAT", "ViewFlat_icon"},
         D::Plain},
        {ScreenId::datamangerScreen,
         screen<DataManagerScreen>(),
         {2, "LABEL_DATAMANAGER", "Data_icon"},
         D::Plain},
        {ScreenId::bugreportScreen,
         unbuilt("LABEL_BUGREPORT"),
         {2, "LABEL_BUGREPORT", "BugReport_icon"},
         D::AllowedWithoutScanner},
        {ScreenId::settingsScreen,
         screen<SettingsScreen>(),
         {3, "LABEL_SETTINGS", "Settings_icon"},
         D::Plain},
        {ScreenId::scanSettingsScreen, unbuilt("LABEL_SCAN_SETTINGS"), {}, D::Plain},
        {ScreenId::helpScreen,
         unbuilt("LABEL_HELP"),
         {4, "LABEL_HELP", "Help_icon"},
         D::StaysOnLostConnection},
        {ScreenId::imprintScreen,
         screen<ImprintScreen>(),
         {4, "LABEL_IMPRINT", "Imprint_icon"},
         D::AllowedWithoutScanner | D::StaysOnLostConnection},
    };
    return declarations;
}

QStringList ScreenCatalog::ids()
{
    QStringList found;
    for (const ScreenDeclaration &declaration : all())
        found << declaration.id;
    return found;
}

// Asking for StaysOnLostConnection gives mainMenu, helpScreen and imprintScreen, in that order.
// Plain is zero and matches only rows that have no trait at all.
QStringList ScreenCatalog::idsWith(ScreenDeclaration::Trait trait)
{
    QStringList found;
    for (const ScreenDeclaration &declaration : all()) {
        if (declaration.has(trait))
            found << declaration.id;
    }
    return found;
}
