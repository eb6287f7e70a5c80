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

  // Adds a list of the same icons (same indexes) at another size, taken from the value as
  // SetImageList takes one. A list whose icon height one added before has replaces that one.
  // At every scale the icons are drawn from the list, of these and the ImageList's, whose
  // height is closest to the icon height there without going over (ChooseIconList); the
  // metrics are refreshed to choose it now. A value that yields no list, or a list without an
  // icon size, forgets every list added (the ImageList stays). ImageList itself is unchanged
  // by any of it and still sets the item height at 96 DPI.
  void AddImageList(const ole::Variant& vImageList);

 private:
  RenderState& render_;
  MenuMetrics& metrics_;
};

}  // namespace qelvra
