#include "screens/ScreenCatalog.h"

#include "screens/BugReportScreen.h"
#include "screens/DataManagerScreen.h"
#include "screens/FlatviewScreen.h"
#include "screens/HelpScreen.h"
#include "screens/ImprintScreen.h"
#include "screens/MainScreen.h"
#include "screens/PanoramaScreen.h"
#include "screens/ScanSettingsScreen.h"
#include "screens/SettingsScreen.h"

namespace
{
template <class T> std::function<Screen *()> screen()
{
    return [] { return static_cast<Screen *>(new T); };
}

using D = ScreenDeclaration;
} // namespace

// A new screen gets one row here, with screen<YourScreen>(), and its id constant in events/ScreenId.h.
const QList<ScreenDeclaration> &ScreenCatalog::all()
{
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
         screen<BugReportScreen>(),
         {2, "LABEL_BUGREPORT", "BugReport_icon"},
         D::AllowedWithoutScanner},
        {ScreenId::settingsScreen,
         screen<SettingsScreen>(),
         {3, "LABEL_SETTINGS", "Settings_icon"},
         D::Plain},
        {ScreenId::scanSettingsScreen, screen<ScanSettingsScreen>(), {}, D::Plain},
        {ScreenId::helpScreen,
         screen<HelpScreen>(),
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

QStringList ScreenCatalog::idsWith(ScreenDeclaration::Trait trait)
{
    QStringList found;
    for (const ScreenDeclaration &declaration : all()) {
        if (declaration.has(trait))
            found << declaration.id;
    }
    return found;
}
