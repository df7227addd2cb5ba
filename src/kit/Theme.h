#pragma once

#include "kit/ControlStyle.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class KitControl;

// Styles registered by kind of control and name. When a control first joins the window, every style
// registered for exactly its kind whose name the control carries is applied, once, in the order of
// registration; a control with no matching name gets the stock look of its kind. A style is made anew
// for each application, so it reads the registry's colours and `scale` at that moment.
class Theme
{
public:
    using StyleFunction = std::function<ControlStyle()>;

    static Theme *instance();

    void registerStyle(ControlKind kind, StyleFunction style, const QString &name);
    void clear();
    QStringList styleNames(ControlKind kind) const;
    std::optional<ControlStyle> style(ControlKind kind, const QString &name) const;

    // The styles for `control` (its kind and names), or the stock look when none matches.
    std::vector<ControlStyle> stylesFor(const KitControl &control) const;

    // The stock look's font family ("" the system's) and layout factor: the app sets its own, so that
    // controls without a style name match the styled ones around them.
    void setStockFont(const QString &family, double scale);
    // What controls without a style name look like.
    ControlStyle stockLook(ControlKind kind) const;

private:
    struct Entry {
        ControlKind kind;
        StyleFunction style;
        QString name;
    };
    std::vector<Entry> _entries;
    QString _stockFamily;
    double _stockScale = 1;
};
