#pragma once

#include <QQuickItem>

class Label;

// The band above a section of a screen: `StageWidth` wide, 90 x `scale` high, white with a 4 px line in
// the active colour along its bottom, the title in "settings-label-Header" at (10, 16) x `scale`.
// Screens may put their own items inside and move the title.
class SectionTitleBar : public QQuickItem
{
    Q_OBJECT
public:
    static constexpr double kHeight = 90;
    static constexpr double kLine = 4;

    static SectionTitleBar *createHeaderSettings(const QString &title);
    ~SectionTitleBar() override;

    Label *titleLabel() const { return _title; }
    void setTitle(const QString &title);
    QString title() const;

private:
    SectionTitleBar();

    Label *_title;
};
