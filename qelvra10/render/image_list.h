// The image list the menu icons come from: a platform handle or the host's image-list object.
#pragma once

#include "qelvra10/platform/variant.h"
#include "qelvra10/render/menu_metrics.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

class MenuImageList {
 public:
  MenuImageList(RenderState& render, MenuMetrics& metrics) : render_(render), metrics_(metrics) {}
  MenuImageList(const MenuImageList&) = delete;
  MenuImageList& operator=(const MenuImageList&) = delete;

  // Takes the list from a Long handle, or from an object's hImageList (after one draw of its
  // first image, so a host list that makes its handle lazily has one); every error the object
  // raises is swallowed. Any other value (an Integer, a string, Empty) sets no list. When the
  // list reports an icon size, its height becomes m_lIconHeight and the metrics are refreshed,
  // which recomputes the item height; otherwise the icon height stays. The host keeps owning
  // the list.
  void SetImageList(const ole::Variant& vImageList);

 private:
  RenderState& render_;
  MenuMetrics& metrics_;
};

}  // namespace qelvra
