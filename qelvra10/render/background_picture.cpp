#include "qelvra10/render/background_picture.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/win_gdi.h"

namespace qelvra {

std::shared_ptr<ole::IDispatchObject> MenuBackground::PictureBox() const {
  return site_ ? site_->PicTest() : nullptr;
}

void MenuBackground::ForgetPicture() {
  render_.m_hPicDC = 0;
  render_.m_lPicWidth = 0;
  render_.m_lPicHeight = 0;
}

void MenuBackground::SetBackgroundPicture(std::shared_ptr<ole::IDispatchObject> sPic) {
  const auto box = PictureBox();
  if (!box) {
    ForgetPicture();
    return;
  }
  if (!ole::IgnoreHostError([&] { ole::SetProperty(*box, u"Picture", ole::Variant(sPic)); })) {
    ForgetPicture();  // the box refused it and keeps what it had; the menus show none
    return;
  }

  BITMAP bm;
  const bool read = ole::IgnoreHostError([&] {
    render_.m_hPicDC = ole::CLng(ole::GetProperty(*box, u"hDC"));
    if (sPic) {
      const HGDIOBJ handle = ole::CLng(ole::GetProperty(*sPic, u"Handle"));
      if (GetObject(handle, sizeof(bm), &bm) == 0) bm = BITMAP{};
    }
  });
  if (!read) bm = BITMAP{};
  render_.m_lPicWidth = bm.bmWidth;
  render_.m_lPicHeight = bm.bmHeight;
  // Nothing given, a picture that is no bitmap, or a bitmap without area: there is no tile to
  // repeat, so the menus are left as they are without a picture.
  if (render_.m_hPicDC == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) ClearBackgroundPicture();
}

std::shared_ptr<ole::IDispatchObject> MenuBackground::BackgroundPicture() const {
  const auto box = PictureBox();
  if (!box) return nullptr;
  std::shared_ptr<ole::IDispatchObject> picture;
  ole::IgnoreHostError([&] { picture = ole::GetProperty(*box, u"Picture").AsObject(); });
  return picture;
}

void MenuBackground::ClearBackgroundPicture() {
  if (const auto box = PictureBox()) {
    ole::IgnoreHostError([&] {
      ole::SetProperty(*box, u"Picture", ole::Variant(std::shared_ptr<ole::IDispatchObject>()));
    });
  }
  ForgetPicture();
}

}  // namespace qelvra
