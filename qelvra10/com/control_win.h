// The control's side of OLE: its container's site turned into the seam's Container, and the
// stores its appearance is saved in (the container's property bag, the server's stream form).
#pragma once

#include <map>
#include <memory>

#include "qelvra10/com/bridge.h"
#include "qelvra10/com/com_ptr_win.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// The container of one control: ambient values through the site's IDispatch, the form from
// the in-place site's window. Holds the site until Drop.
class OleContainer final : public Container {
 public:
  explicit OleContainer(IOleClientSite* site);
  ~OleContainer() override;
  OleContainer(const OleContainer&) = delete;
  OleContainer& operator=(const OleContainer&) = delete;
  void Drop();

  bool UserMode() const override;
  std::intptr_t FormWindow() const override;
  bool FormIsMDIFrame() const override;
  std::intptr_t Surface() const override { return reinterpret_cast<std::intptr_t>(surface_); }
  std::int32_t PixelsPerInchX() const override;
  std::int32_t PixelsPerInchY() const override;
  std::int32_t ScreenHeightPixels() const override;
  void ExtentChanged(float widthTwips, float heightTwips) override;
  void PropertyChanged(std::u16string_view name) override;

  // The window of the in-place site; 0 without one.
  HWND SiteWindow() const;
  void SetSurface(HDC hdc) { surface_ = hdc; }
  bool Dirty() const { return dirty_; }
  void SetDirty(bool dirty) { dirty_ = dirty; }
  SIZEL Extent() const { return extent_; }  // HIMETRIC
  void SetExtent(SIZEL extent) { extent_ = extent; }

 private:
  ComPtr<IOleClientSite> site_;
  HDC surface_ = nullptr;
  bool dirty_ = false;
  SIZEL extent_ = {1058, 1058};  // 40 pixels at 96 per inch
};

// The container's IPropertyBag as the control's store.
class PropertyBagStore final : public Bag {
 public:
  PropertyBagStore(IPropertyBag* bag, IErrorLog* log) : bag_(bag), log_(log) {}
  Value Read(std::u16string_view name, const Value& defaultValue) override;
  void Write(std::u16string_view name, const Value& value, const Value& defaultValue) override;

 private:
  IPropertyBag* bag_;
  IErrorLog* log_;
};

// The properties as the stream form holds them: names and values read from or written to an
// IStream in the server's own layout.
class StreamStore final : public Bag {
 public:
  Value Read(std::u16string_view name, const Value& defaultValue) override;
  void Write(std::u16string_view name, const Value& value, const Value& defaultValue) override;
  HRESULT Load(IStream* stream);
  HRESULT Save(IStream* stream) const;
  ULONG Size() const;

 private:
  std::map<std::u16string, Value> values_;
};

// Whether two values are the same (kind and payload), as a default is compared.
bool SameValue(const Value& a, const Value& b);

}  // namespace qelvra::com
