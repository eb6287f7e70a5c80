// An image-list host object for late-bound use, as a host's image list control offers one.
#pragma once

#include <memory>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/win_gdi.h"

namespace testhost {

// An image-list object with `ListImages` (a collection with `Count` and `Item(i)`, 1-based;
// each image has `Index` and `Draw(hDC, x, y, style)`), `Draw(index, hDC, x, y, style)`,
// `hImageList`, `ImageWidth`, `ImageHeight`. Styles: 0 normal, 1 transparent. The object owns
// the list when owns is true and destroys it when it is released.
std::shared_ptr<ole::IDispatchObject> CreateImageListObject(HIMAGELIST himl, bool owns = true);

}  // namespace testhost
