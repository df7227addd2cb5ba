/*
 * Sizes the view to its skin before announcing the new layers.
 */
#include "kit/SkinView.h"

SkinView::SkinView() : KitControl(ControlKind::None) {}

void SkinView::setSkin(const Skin &skin)
{
    _skin = skin;
    setSize(skin.size);
    Q_EMIT skinChanged();
}
