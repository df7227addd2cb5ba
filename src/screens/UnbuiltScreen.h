#pragma once

#include "screens/ScreenFrame.h"

#include <QString>

// The frame with its title and nothing else, for a screen whose content is not built yet.
class UnbuiltScreen : public ScreenFrame
{
    Q_OBJECT
public:
    explicit UnbuiltScreen(QString titleKey);

    void initialize() override;

private:
    QString _titleKey;
};
