#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One entry of the left drawer. Entries are matched by their label text, as the buttons carry it.
struct SlideMenuEntry {
    int group = 0;
    QString labelKey;
    QString label;
    QString icon;
    QString screenId;
    bool enabled = false;
    bool selected = false;
};

// The left drawer's eight entries and the rules that enable and mark them; no drawing, no timing.
class SlideMenuEntries
{
public:
    static constexpr int GROUPS = 4;

    // Labels are read from the locale bundle now, so build this after the bundles have loaded.
    SlideMenuEntries();

    const QList<SlideMenuEntry> &entries() const { return _entries; }
    QList<SlideMenuEntry> group(int group) const;

    // Marks the entry with the label selected and all others not; its screen id, "" when none has it.
    QString selectLabel(const QString &label);
    // Marks the entry of the screen selected and all others not; false when no entry shows it.
    bool selectScreen(const QString &screenId);

    void enableAll();
    // Locks every entry but those of `ableScreens`; the one of `activeScreen` among them is selected.
    void lockAllBut(const QStringList &ableScreens, const QString &activeScreen);

    // Remembers the tapped label; true when it equals the one of the tap before.
    bool tapRepeats(const QString &label);

private:
    QList<SlideMenuEntry> _entries;
    std::optional<QString> _oldSelected; // none until the first tap, which never repeats
};
