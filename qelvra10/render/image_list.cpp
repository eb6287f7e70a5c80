#include "qelvra10/render/image_list.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"

namespace qelvra {

namespace {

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
  ole::IgnoreHostError([&] { himl = ole::CLng(ole::GetProperty(list, u"hImageList")); });
  return himl;
}

}  // namespace

void MenuImageList::SetImageList(const ole::Variant& vImageList) {
  render_.m_hImageList = 0;
  if (vImageList.Type() == ole::VarType::Long) {
    render_.m_hImageList = ole::CLng(vImageList);
  } else if (const auto list = vImageList.AsObject()) {
    render_.m_hImageList = HandleOfImageListObject(*list);
  }
  if (render_.m_hImageList == 0) return;

  int cx = 0;
  int cy = 0;
  if (ImageList_GetIconSize(render_.m_hImageList, &cx, &cy) == 0) return;
  render_.m_lIconHeight = cy;
  metrics_.RefreshMenuMetrics();
}

}  // namespace qelvra
