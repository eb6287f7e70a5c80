// Picture objects loaded from PNG files and the picture box that shows one.
#include "testhost/app/picture.h"

#include <filesystem>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_gdi.h"
#include "testhost/user/png.h"

namespace testhost {
namespace {

constexpr Long kErrFileNotFound = 53;
constexpr Long kErrInvalidPicture = 481;

Long Himetric(int pixels) {
  return static_cast<Long>((pixels * 2540LL + 48) / 96);
}

class PictureObject : public ole::DispatchObject {
 public:
  explicit PictureObject(HBITMAP bitmap) : DispatchObject(u"Picture"), bitmap_(bitmap) {
    BITMAP bm;
    if (GetObject(bitmap, sizeof bm, &bm) > 0) {
      width_ = bm.bmWidth;
      height_ = bm.bmHeight;
    }
    DefineProperty(u"Handle", [this](auto) { return ole::Variant(bitmap_); });
    DefineProperty(u"hPal", [](auto) { return ole::Variant(Long{0}); });
    DefineProperty(u"Type", [](auto) { return ole::Variant(kPicTypeBitmap); });
    DefineProperty(u"Width", [this](auto) { return ole::Variant(Himetric(width_)); });
    DefineProperty(u"Height", [this](auto) { return ole::Variant(Himetric(height_)); });
  }
  // The bitmap may already be gone with an earlier desktop; the platform refuses to delete a
  // handle it does not know.
  ~PictureObject() override { DeleteObject(bitmap_); }

 private:
  HBITMAP bitmap_;
  int width_ = 0;
  int height_ = 0;
};

COLORREF ResolveColor(Long color) {
  // A colour with the top bit set names a system colour by its low byte.
  if (color & 0x80000000) return GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

class PictureBoxObject : public ole::DispatchObject {
 public:
  PictureBoxObject(int width, int height)
      : DispatchObject(u"PictureBox"), width_(std::max(1, width)), height_(std::max(1, height)) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = ScreenCompatibleBitmap(width_, height_);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    Cls();
    DefineProperty(
        u"Picture",
        [this](auto) {
          return picture_ ? ole::Variant(picture_)
                          : ole::Variant(std::shared_ptr<ole::IDispatchObject>());
        },
        [this](auto, const ole::Variant& value) { SetPicture(value); });
    DefineProperty(u"hDC", [this](auto) { return ole::Variant(dc_); });
    DefineBool(u"AutoSize", autoSize_);
    DefineBool(u"AutoRedraw", autoRedraw_);
    DefineBool(u"Visible", visible_);
    DefineProperty(
        u"BackColor", [this](auto) { return ole::Variant(backColor_); },
        [this](auto, const ole::Variant& v) {
          backColor_ = ole::CLng(v);
          Redraw();
        });
    DefineProperty(
        u"ScaleMode", [this](auto) { return ole::Variant(static_cast<Integer>(scaleMode_)); },
        [this](auto, const ole::Variant& v) {
          const Long mode = ole::CLng(v);
          if (mode != 1 && mode != 3) ole::Raise(380, u"PictureBox", u"Invalid property value");
          scaleMode_ = mode;
        });
    DefineProperty(u"ScaleWidth", [this](auto) { return InScale(width_); });
    DefineProperty(u"ScaleHeight", [this](auto) { return InScale(height_); });
    DefineProperty(
        u"Width", [this](auto) { return ole::Variant(static_cast<Long>(width_ * kTwipsPerPixel)); },
        [this](auto, const ole::Variant& v) { Resize(ole::CLng(v) / kTwipsPerPixel, height_); });
    DefineProperty(
        u"Height",
        [this](auto) { return ole::Variant(static_cast<Long>(height_ * kTwipsPerPixel)); },
        [this](auto, const ole::Variant& v) { Resize(width_, ole::CLng(v) / kTwipsPerPixel); });
    DefineMethod(u"Cls", [this](auto) {
      Cls();
      return ole::Variant();
    });
  }

  ~PictureBoxObject() override {
    // Everything may already be gone with an earlier desktop: then the DC takes no selection.
    if (SelectObject(dc_, oldBitmap_) == 0) return;
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

 private:
  // Compatible with the screen: on the real platform a bitmap compatible with a fresh memory DC
  // is monochrome.
  static HBITMAP ScreenCompatibleBitmap(int width, int height) {
    const HDC screen = GetDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(0, screen);
    return bitmap;
  }

  void DefineBool(std::u16string_view name, bool& field) {
    DefineProperty(
        name, [&field](auto) { return ole::Variant(field); },
        [&field](auto, const ole::Variant& v) { field = ole::CBool(v); });
  }

  ole::Variant InScale(int pixels) const {
    return ole::Variant(static_cast<float>(scaleMode_ == 3 ? pixels : pixels * kTwipsPerPixel));
  }

  void SetPicture(const ole::Variant& value) {
    if (!value.IsObject()) ole::Raise(ole::kErrObjectRequired, u"PictureBox");
    std::shared_ptr<ole::IDispatchObject> picture = value.AsObject();
    HBITMAP handle = 0;
    if (picture) {
      // Anything that answers as a picture will do; anything else is a type mismatch.
      Long type = kPicTypeNone;
      try {
        type = ole::CLng(ole::GetProperty(*picture, u"Type"));
        handle = ole::CLng(ole::GetProperty(*picture, u"Handle"));
      } catch (const ole::AutomationError&) {
        ole::Raise(ole::kErrTypeMismatch, u"PictureBox");
      }
      if (type != kPicTypeBitmap) handle = 0;
    }
    picture_ = picture;
    pictureBitmap_ = handle;
    BITMAP bm;
    if (autoSize_ && handle && GetObject(handle, sizeof bm, &bm) > 0)
      Resize(bm.bmWidth, bm.bmHeight);
    else
      Redraw();
  }

  void Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != width_ || height != height_) {
      HBITMAP next = ScreenCompatibleBitmap(width, height);
      SelectObject(dc_, next);
      DeleteObject(bitmap_);
      bitmap_ = next;
      width_ = width;
      height_ = height;
    }
    Redraw();
  }

  void Cls() {
    HBRUSH brush = CreateSolidBrush(ResolveColor(backColor_));
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }

  // The persistent image: the back colour with the picture at the top-left.
  void Redraw() {
    Cls();
    if (!pictureBitmap_) return;
    // A picture whose bitmap is gone cannot be selected and shows nothing.
    HDC source = CreateCompatibleDC(dc_);
    const HGDIOBJ old = SelectObject(source, pictureBitmap_);
    if (old) {
      BitBlt(dc_, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
      SelectObject(source, old);
    }
    DeleteDC(source);
  }

  int width_;
  int height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ oldBitmap_ = 0;
  std::shared_ptr<ole::IDispatchObject> picture_;
  HBITMAP pictureBitmap_ = 0;
  bool autoSize_ = true;
  bool autoRedraw_ = true;
  bool visible_ = false;
  Long backColor_ = static_cast<Long>(0x8000000F);  // the button face colour
  Long scaleMode_ = 1;
};

}  // namespace

std::shared_ptr<ole::IDispatchObject> LoadPicture(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    ole::Raise(kErrFileNotFound, u"LoadPicture", u"File not found");
  auto pixels = LoadPngPixels(path);
  if (!pixels) ole::Raise(kErrInvalidPicture, u"LoadPicture", u"Invalid picture");
  // A colour bitmap takes COLORREF pixels, rows from the top, as the reader gives them.
  const HBITMAP bitmap = CreateBitmap(pixels->width, pixels->height, 1, 32, pixels->data.data());
  if (bitmap == 0) ole::Raise(kErrInvalidPicture, u"LoadPicture", u"Invalid picture");
  return CreatePictureFromBitmap(bitmap);
}

std::shared_ptr<ole::IDispatchObject> CreatePictureFromBitmap(HBITMAP bitmap) {
  return std::make_shared<PictureObject>(bitmap);
}

std::shared_ptr<ole::IDispatchObject> CreatePictureBox(int widthPixels, int heightPixels) {
  return std::make_shared<PictureBoxObject>(widthPixels, heightPixels);
}

}  // namespace testhost
