// The picture tiled behind popup items, held by the hidden picture box of the control's form,
// whose DC then holds it at (0, 0).
#pragma once

#include <memory>

#include "qelvra10/platform/container.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

class MenuBackground {
 public:
  // `site` is the facade's site member; it may be null or change later.
  MenuBackground(RenderState& render, const std::shared_ptr<ole::IControlSite>& site)
      : render_(render), site_(site) {}
  MenuBackground(const MenuBackground&) = delete;
  MenuBackground& operator=(const MenuBackground&) = delete;

  // Puts the picture into the picture box and takes the box's DC and the bitmap's size as the
  // tile. A picture the box refuses, one that is not a bitmap, one with no width or height,
  // and nothing at all, all leave no picture (the state ClearBackgroundPicture leaves), because
  // a tile without size cannot be drawn. Nothing is redrawn here.
  void SetBackgroundPicture(std::shared_ptr<ole::IDispatchObject> sPic);
  // The picture the box holds; null when there is none.
  std::shared_ptr<ole::IDispatchObject> BackgroundPicture() const;
  void ClearBackgroundPicture();

 private:
  std::shared_ptr<ole::IDispatchObject> PictureBox() const;
  void ForgetPicture();

  RenderState& render_;
  const std::shared_ptr<ole::IControlSite>& site_;
};

}  // namespace qelvra
