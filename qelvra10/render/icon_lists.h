// Choosing the list the menu icons are drawn from at the menus' scale.
//
// A host gives the control one image list (ImageList) and, if it likes, the same icons at more
// sizes (AddImageList). At a scale the icons are drawn IconSize() pixels high: the list of the
// largest icons not above that size is taken; a list of exactly that size is drawn as it is,
// sharp. Only when no list has that size are the chosen list's images scaled to it, once, with
// a bilinear filter (never by repeating pixels), into a list of the control's own.
#pragma once

#include "qelvra10/render/render_state.h"

namespace qelvra {

// Sets m_hIconList (and m_hScaledIcons, replacing the one made before) for render.IconSize().
void ChooseIconList(RenderState& render);

// A new list of the list's images scaled to `height` pixels high (the width in proportion),
// filtered, with the list's transparent parts kept transparent; 0 when the list has no images
// or cannot be read. The caller destroys it.
HIMAGELIST ScaledImageList(HIMAGELIST list, Long height);

}  // namespace qelvra
