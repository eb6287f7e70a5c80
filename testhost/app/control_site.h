// The control's site in the stand-in: ambient values and metrics a test sets, the parent form
// it was given, the property-changed notifications it received, and optionally a surface of
// its own for the control to paint on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qelvra10/platform/container.h"

namespace testhost {

class ControlSite : public ole::IControlSite {
 public:
  ControlSite();
  ~ControlSite() override;  // releases the surface it made
  ControlSite(const ControlSite&) = delete;
  ControlSite& operator=(const ControlSite&) = delete;

  // ---- what a test sets ----
  void SetUserMode(bool userMode) { userMode_ = userMode; }
  void SetParent(std::shared_ptr<ole::IDispatchObject> form) { parent_ = std::move(form); }
  void SetHDC(HDC hdc) { hdc_ = hdc; }
  // Gives the control a surface of its own: a memory DC with a width x height bitmap, which
  // becomes hDC() and is released with the site. Returns the DC (0 if GDI refused).
  HDC CreateSurface(int width, int height);
  void SetTwipsPerPixel(float x, float y);
  // Until set, the screen height follows the desktop's SM_CYSCREEN.
  void SetScreenHeight(float twips) { screenHeight_ = twips; }
  void SetPicTest(std::shared_ptr<ole::IDispatchObject> pictureBox) {
    picTest_ = std::move(pictureBox);
  }

  // ---- what a test reads ----
  // Every PropertyChanged name, in order.
  const std::vector<std::u16string>& PropertyChanges() const { return propertyChanges_; }
  void ClearPropertyChanges() { propertyChanges_.clear(); }

  // ---- ole::IControlSite ----
  bool UserMode() const override { return userMode_; }
  std::shared_ptr<ole::IDispatchObject> Parent() const override { return parent_; }
  bool ParentIsMDIForm() const override;
  std::shared_ptr<ole::IDispatchObject> ParentControls() const override;
  HDC hDC() const override { return hdc_; }
  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void SetWidth(float twips) override { width_ = twips; }
  void SetHeight(float twips) override { height_ = twips; }
  float TwipsPerPixelX() const override { return twipsPerPixelX_; }
  float TwipsPerPixelY() const override { return twipsPerPixelY_; }
  float ScreenHeight() const override;
  void PropertyChanged(std::u16string_view name) override;
  std::u16string LibraryFileName() const override;
  ole::LibraryVersion Version() const override;
  HINSTANCE LibraryInstance() const override;
  std::shared_ptr<ole::IDispatchObject> PicTest() const override { return picTest_; }

 private:
  void ReleaseSurface();

  bool userMode_ = true;
  std::shared_ptr<ole::IDispatchObject> parent_;
  HDC hdc_ = 0;
  HDC surfaceDC_ = 0;
  HBITMAP surfaceBitmap_ = 0;
  HGDIOBJ surfaceOldBitmap_ = 0;
  // The size a form designer gives a control when it is drawn on the form, before the
  // control's Resize fixes its own.
  float width_ = 1200;
  float height_ = 1200;
  float twipsPerPixelX_ = 15;
  float twipsPerPixelY_ = 15;
  std::optional<float> screenHeight_;
  std::shared_ptr<ole::IDispatchObject> picTest_;
  std::vector<std::u16string> propertyChanges_;
};

}  // namespace testhost
