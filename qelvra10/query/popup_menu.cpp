#include "qelvra10/query/popup_menu.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_dpi.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra {

namespace {

// Once the menu is known, each step of showing it stands on its own: one that fails is
// skipped, leaving its value where it was, and the host hears nothing of it. The target and
// the event handlers are the host's, so any automation error they raise (a missing member's
// 438, a conversion's 6 or 13, an error of a Click handler) counts as such a failure
// (ole::IgnoreHostError).
using ole::IgnoreHostError;

// value \ divisor with both rounded half to even first, as integers truncate toward zero.
// A divisor that rounds to 0, or a quotient outside the Long range, is a failure.
std::optional<Long> RoundedQuotient(float value, float divisor) {
  const std::int64_t numerator = ole::CLng(ole::Variant(value));
  const std::int64_t denominator = ole::CLng(ole::Variant(divisor));
  if (denominator == 0) return std::nullopt;
  const std::int64_t quotient = numerator / denominator;
  if (quotient > std::numeric_limits<Long>::max()) return std::nullopt;
  return static_cast<Long>(quotient);
}

// The target's ScaleX or ScaleY of the value, from its scale mode to pixels, rounded.
Long ConvertToPixels(ole::IDispatchObject& target, std::u16string_view method, float value,
                     Long scaleMode) {
  std::array<ole::Variant, 3> args{ole::Variant(value), ole::Variant(scaleMode),
                                   ole::Variant(kScalePixels)};
  return ole::CLng(ole::CallMethod(target, method, args));
}

}  // namespace

POINT PopupMenu::TargetPointInPixels(ole::IDispatchObject* objTo, float x, float y) const {
  POINT at{0, 0};
  std::optional<Long> scaleMode;
  if (objTo != nullptr) {
    IgnoreHostError([&] { scaleMode = ole::CLng(ole::GetProperty(*objTo, u"ScaleMode")); });
  }
  if (scaleMode) {
    IgnoreHostError([&] { at.x = ConvertToPixels(*objTo, u"ScaleX", x, *scaleMode); });
    IgnoreHostError([&] { at.y = ConvertToPixels(*objTo, u"ScaleY", y, *scaleMode); });
    return at;
  }
  // Without a scale mode (or without a target) the coordinates are twips.
  if (site_ == nullptr) return at;
  const ole::IControlSite& site = *site_;
  IgnoreHostError([&] { at.x = RoundedQuotient(x, site.TwipsPerPixelX()).value_or(0); });
  IgnoreHostError([&] { at.y = RoundedQuotient(y, site.TwipsPerPixelY()).value_or(0); });
  return at;
}

Long PopupMenu::ShowPopupMenu(const std::shared_ptr<ole::IDispatchObject>& objTo,
                              const ole::Variant& vKeyParent, float x, float y,
                              Long eOptions) const {
  // The one error the host sees: a key that matches no item.
  const HMENU hMenu = itemState_.hPopupMenu(vKeyParent);
  if (hMenu == 0) return 0;
  const UINT flags = static_cast<UINT>(eOptions) | TPM_RETURNCMD;

  POINT at = TargetPointInPixels(objTo.get(), x, y);
  if (objTo != nullptr) {
    IgnoreHostError([&] {
      const HWND hwnd = ole::CLng(ole::GetProperty(*objTo, u"hwnd"));
      POINT screen = at;
      if (ClientToScreen(hwnd, &screen)) at = screen;
    });
  }

  // The owner window, not the target, owns the popup, so that the control's hook on it serves
  // every measure, draw and select request of the menu. The rectangle is ignored.
  const RECT ignored{0, 0, 0, 0};
  // The host's handlers may destroy the control during the modal menu loop.
  const ControlLifetime lifetime = state_.Lifetime();
  const Long chosenId = TrackPopupMenu(hMenu, flags, at.x, at.y, 0, state_.m_hWndOwner, &ignored);
  // A handler run by the menu loop dropped the control: there is no table left to look in.
  if (!lifetime.Alive()) return 0;
  if (chosenId == 0) return 0;
  // The table as the host's menu handlers left it while the popup was open.
  const Long row = model_.FindItemById(chosenId);
  if (row < 1) return 0;
  // The Click handler may drop the control too; nothing of it is touched after the event.
  IgnoreHostError([&] { events_.RaiseClick(row); });
  return row;
}

Long PopupMenu::MenuItemsPerScreen() const {
  RECT workArea{0, 0, 0, 0};
  Long top = 0;
  Long bottom = 0;
  // The owner's menus open on its monitor: one beside the primary has a work area of its own
  // (and the item height is that of the owner's scale). The primary's is the system's.
  MONITORINFO monitor;
  const HMONITOR hMonitor =
      state_.m_hWndOwner != 0 ? MonitorFromWindow(state_.m_hWndOwner, MONITOR_DEFAULTTONULL) : 0;
  if (hMonitor != 0 && GetMonitorInfo(hMonitor, &monitor) &&
      (monitor.dwFlags & MONITORINFOF_PRIMARY) == 0) {
    top = monitor.rcWork.top;
    bottom = monitor.rcWork.bottom;
  } else if (SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0)) {
    top = workArea.top;
    bottom = workArea.bottom;
  } else if (site_ != nullptr) {
    bottom = RoundedQuotient(site_->ScreenHeight(), site_->TwipsPerPixelY()).value_or(0);
  }
  return (bottom - top) / render_.m_lItemHeight;
}

}  // namespace qelvra
