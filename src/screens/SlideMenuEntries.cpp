#include "screens/SlideMenuEntries.h"

#include "locale/LocaleText.h"

namespace
{
struct EntryRow {
    int group;
    const char *labelKey;
    const char *icon;
    const char *screenId;
    bool enabled;
    bool selected;
};

constexpr EntryRow kRows[] = {
    {1, "LABEL_SCANNER", "Scanner_icon", "mainMenu", true, true},
    {1, "LABEL_VIEW360", "View360_icon", "panoramaScreen", false, false},
    {1, "LABEL_VIEWFLAT", "ViewFlat_icon", "flatviewScreen", false, false},
    {2, "LABEL_DATAMANAGER", "Data_icon", "datamangerScreen", false, false},
    {2, "LABEL_BUGREPORT", "BugReport_icon", "bugreportScreen", true, false},
    {3, "LABEL_SETTINGS", "Settings_icon", "settingsScreen", false, false},
    {4, "LABEL_HELP", "Help_icon", "helpScreen", false, false},
    {4, "LABEL_IMPRINT", "Imprint_icon", "imprintScreen", true, false},
};
} // namespace

SlideMenuEntries::SlideMenuEntries()
{
    for (const EntryRow &row : kRows) {
        const QString key = QString::fromLatin1(row.labelKey);
        _entries.append({row.group, key, localeText(key), QString::fromLatin1(row.icon),
                         QString::fromLatin1(row.screenId), row.enabled, row.selected});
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
        entry.selected = entry.enabled && !activeScreen.isEmpty() && entry.screenId == activeScreen;
    }
}

bool SlideMenuEntries::tapRepeats(const QString &label)
{
    const bool repeats = _oldSelected && *_oldSelected == label;
    _oldSelected = label;
    return repeats;
}
