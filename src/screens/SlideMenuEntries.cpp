/*
 * Holds the drawer's entries as plain data, built once from the screen catalog, and changes their
 * enabled and selected flags in place. The select methods leave at most one entry marked, while
 * group() hands out copies, so changes have to go through the methods here.
 */
#include "screens/SlideMenuEntries.h"

#include "locale/LocaleText.h"
#include "screens/ScreenCatalog.h"

SlideMenuEntries::SlideMenuEntries()
{
    for (const ScreenDeclaration &screen : ScreenCatalog::all()) {
        // Group 0 keeps a screen out of the drawer.
        if (screen.drawer.group == 0)
            continue;
        // Until a connection event arrives, only the screens allowed without a scanner are
        // enabled.
        const bool offline = screen.has(ScreenDeclaration::AllowedWithoutScanner);
        _entries.append({screen.drawer.group, screen.drawer.labelKey, localeText(screen.drawer.labelKey),
                         screen.drawer.icon, screen.id, offline, screen.id == ScreenId::mainMenu});
    }
}

QList<SlideMenuEntry> SlideMenuEntries::group(int group) const
{
    QList<SlideMenuEntry> found;
    for (const SlideMenuEntry &entry : _entries) {
        if (entry.group == group)
            found.append(entry);
    }
    return found;
}

QString SlideMenuEntries::selectLabel(const QString &label)
{
    QString screenId;
    for (SlideMenuEntry &entry : _entries) {
        // Only the first match counts, so two entries with one text never both end up marked.
        entry.selected = screenId.isEmpty() && entry.label == label;
        if (entry.selected)
            screenId = entry.screenId;
    }
    return screenId;
}

bool SlideMenuEntries::selectScreen(const QString &screenId)
{
    bool found = false;
    for (SlideMenuEntry &entry : _entries) {
        // An empty id matches nothing, so it clears every mark and returns false.
        entry.selected = !found && !screenId.isEmpty() && entry.screenId == screenId;
        found = found || entry.selected;
    }
    return found;
}

void SlideMenuEntries::enableAll()
{
    for (SlideMenuEntry &entry : _entries)
        entry.enabled = true;
}

void SlideMenuEntries::lockAllBut(const QStringList &ableScreens, const QString &activeScreen)
{
    for (SlideMenuEntry &entry : _entries) {
        entry.enabled = ableScreens.contains(entry.screenId);
        // An active screen that gets locked loses its mark as well.
        entry.selected = entry.enabled && !activeScreen.isEmpty() && entry.screenId == activeScreen;
    }
}

bool SlideMenuEntries::tapRepeats(const QString &label)
{
    // Nothing is stored before the first tap, so that one is no repeat. Taps on A, A, B return
    // false, true, false.
    const bool repeats = _oldSelected && *_oldSelected == label;
    _oldSelected = label;
    return repeats;
}
