// What the control takes from the ActiveX container it lives in: its site (ambient values, the
// parent form, its own surface and size, screen metrics, the property-changed notification,
// the library's identity and the hidden picture box of its own form) and the property bag its
// appearance is saved in. Host objects (forms, menu controls, pictures) are reached late-bound
// through platform/dispatch.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/variant.h"

// OLE miscellaneous status bits a control is registered with (how its container treats it).
constexpr Long OLEMISC_RECOMPOSEONRESIZE = 0x1;
constexpr Long OLEMISC_CANTLINKINSIDE = 0x10;
constexpr Long OLEMISC_INSIDEOUT = 0x80;
constexpr Long OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
constexpr Long OLEMISC_INVISIBLEATRUNTIME = 0x400;
constexpr Long OLEMISC_SETCLIENTSITEFIRST = 0x20000;

namespace ole {

// The container's store of the control's saved properties.
class IPropertyBag {
 public:
  virtual ~IPropertyBag() = default;
  // The stored value of the key, or defaultValue when the key is not stored. The value comes
  // back as it was stored; the reader converts it (CLng, CBool) and so raises the host's
  // conversion errors for a value of the wrong kind.
  virtual Variant ReadProperty(std::u16string_view name, const Variant& defaultValue) = 0;
  // Stores the value under the key, unless it equals defaultValue: then nothing is stored, so a
  // saved form lists only the properties that differ from their defaults.
  virtual void WriteProperty(std::u16string_view name, const Variant& value,
                             const Variant& defaultValue) = 0;
};

struct LibraryVersion {
  Long major = 0;
  Long minor = 0;
  Long revision = 0;
};

// The control's place in its container.
class IControlSite {
 public:
  virtual ~IControlSite() = default;

  // Ambient UserMode: true at run time, false in the form designer.
  virtual bool UserMode() const = 0;

  // The form the control sits on, late-bound ("hwnd", "Controls", "ScaleMode", ...); null when
  // the control is not placed on a form.
  virtual std::shared_ptr<IDispatchObject> Parent() const = 0;
  // Whether the parent is an MDI frame form. May raise; callers treat a failure as "no".
  virtual bool ParentIsMDIForm() const = 0;
  // The parent form's Controls collection ("Count", "Item" from 0), late-bound; raises 438 when
  // the parent has none and 91 when there is no parent.
  virtual std::shared_ptr<IDispatchObject> ParentControls() const = 0;

  // The control's own surface (0 when the container gives it none).
  virtual HDC hDC() const = 0;
  // The control's extent in twips.
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual void SetWidth(float twips) = 0;
  virtual void SetHeight(float twips) = 0;

  // Screen metrics: twips per pixel (15 at 96 pixels per inch) and the height in twips.
  virtual float TwipsPerPixelX() const = 0;
  virtual float TwipsPerPixelY() const = 0;
  virtual float ScreenHeight() const = 0;

  // Tells the container that the named property changed, so it marks the form as modified.
  virtual void PropertyChanged(std::u16string_view name) = 0;

  // The library's file name without its extension ("Qelvra10"), for error sources.
  virtual std::u16string LibraryFileName() const = 0;
  // The numbers of the library's version resource.
  virtual LibraryVersion Version() const = 0;
  // The module instance that holds the bitmap resources (48, 49, 30000).
  virtual HINSTANCE LibraryInstance() const = 0;

  // The hidden picture box "picTest" on the control's own form, late-bound ("Picture", "hDC");
  // null when the form has none.
  virtual std::shared_ptr<IDispatchObject> PicTest() const = 0;
};

}  // namespace ole
