#include "qelvra10/render/image_list.h"

#include <vector>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/render/icon_lists.h"

namespace qelvra {

namespace {

// A 64-bit host's image-list pointer does not fit a Long: it arrives as a whole number beyond
// the Long range (a Double, which holds every user-space address exactly; a 64-bit integer
// given through COM becomes one) and is handed to the platform whole. 0 for any other value.
HIMAGELIST WidePointerHandle(const ole::Variant& v) {
  if (sizeof(LONG_PTR) == 8 && v.Type() == ole::VarType::Double) {
    const double d = ole::CDbl(v);
    constexpr double kLongLimit = 2147483648.0;              // 2^31
    constexpr double kPointerLimit = 9223372036854775808.0;  // 2^63
    if (d >= kLongLimit && d < kPointerLimit &&
        d == static_cast<double>(static_cast<long long>(d))) {
      return ImageListFromPlatform(static_cast<LONG_PTR>(static_cast<long long>(d)));
    }
  }
  return 0;
}

// A number as a handle: a wide pointer as above, anything else as the host converts it.
HIMAGELIST HandleOfNumber(const ole::Variant& v) {
  const HIMAGELIST wide = WidePointerHandle(v);
  return wide != 0 ? wide : ole::CLng(v);
}

// The host image's own drawing style for a transparent draw.
constexpr Long kImageDrawTransparent = 1;

// The host's image-list object: draw its first image once (a list control may make its
// handle only when it first draws), then take hImageList. Each step's errors are swallowed on
// their own, so a list whose first draw fails can still give its handle.
HIMAGELIST HandleOfImageListObject(ole::IDispatchObject& list) {
  ole::IgnoreHostError([&] {
    const ole::Variant images = ole::GetProperty(list, u"ListImages");
    if (const auto collection = images.AsObject()) {
      ole::Variant index[] = {ole::Variant(Long{1})};
      const ole::Variant first = ole::CallMethod(*collection, u"Item", index);
      if (const auto image = first.AsObject()) {
        ole::Variant args[] = {ole::Variant(Long{0}), ole::Variant(Long{0}), ole::Variant(Long{0}),
                               ole::Variant(kImageDrawTransparent)};
        ole::CallMethod(*image, u"Draw", args);
      }
    }
  });
  HIMAGELIST himl = 0;
  ole::IgnoreHostError([&] { himl = HandleOfNumber(ole::GetProperty(list, u"hImageList")); });
  return himl;
}

HIMAGELIST HandleOf(const ole::Variant& vImageList) {
  if (vImageList.Type() == ole::VarType::Long) return ole::CLng(vImageList);
  if (vImageList.Type() == ole::VarType::Double) return WidePointerHandle(vImageList);
  if (const auto list = vImageList.AsObject()) return HandleOfImageListObject(*list);
  return 0;
}

}  // namespace

void MenuImageList::AddImageList(const ole::Variant& vImageList) {
  const HIMAGELIST himl = HandleOf(vImageList);
  int cx = 0;
  int cy = 0;
  std::vector<HIMAGELIST>& lists = render_.m_hSizedImageLists;
  if (himl == 0 || ImageList_GetIconSize(himl, &cx, &cy) == 0 || cy <= 0) {
    lists.clear();
  } else {
    // One list per icon height: a later one of a height replaces the earlier.
    std::erase_if(lists, [cy](HIMAGELIST other) {
      int ox = 0;
      int oy = 0;
      return ImageList_GetIconSize(other, &ox, &oy) == 0 || oy == cy;
    });
    lists.push_back(himl);
  }
  metrics_.RefreshMenuMetrics();
}

void MenuImageList::SetImageList(const ole::Variant& vImageList) {
  render_.m_hImageList = HandleOf(vImageList);
  int cx = 0;
  int cy = 0;
  if (render_.m_hImageList == 0 || ImageList_GetIconSize(render_.m_hImageList, &cx, &cy) == 0) {
    // Nothing is measured again, but no icon may still come from the list given before.
    ChooseIconList(render_);
    return;
  }
  render_.m_lIconHeight = cy;
  metrics_.RefreshMenuMetrics();
}

}  // namespace qelvra
