// A seeded random stream of the menu messages the control answers, sent to its owner form as
// the platform (or a confused program) might send them: highlights, mnemonics, popups opening,
// measure and draw requests with random records, commands and system commands, for the
// control's own entries, for entries and menus it does not know, and for handles that are no
// menu at all. After each message the rules must hold: the menus' rules of
// menu_call_sequence.h, no error escaped a handler, an event names a row that exists, a
// measure request for a menu is answered 1 and any other left alone, and no GDI object made
// for the message outlives it. The form-menu tests run it a few hundred messages per seed;
// tools/qelvra_fuzz runs it for as long as it is given.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/subclass/gsubclass.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "testhost/app/host_form.h"
#include "testhost/apps/menu_call_sequence.h"
#include "testhost/desktop/desktop.h"

namespace sample {

// Events that check what they are given: every row number names a row of the table now.
class CheckingEvents : public qelvra::VurIdavEvents {
 public:
  explicit CheckingEvents(qelvra::VurIdav& control) : control_(control) {}
  void Click(Long& row) override { Check("Click", row); }
  void ItemHighlight(Long& row, bool&, bool&) override { Check("ItemHighlight", row); }
  void InitPopupMenu(Long& row) override { Check("InitPopupMenu", row); }
  std::string fault;

 private:
  void Check(const char* event, Long row) {
    if (fault.empty() && (row < 1 || row > control_.Count())) {
      fault = std::string(event) + " for row " + std::to_string(row) + " of " +
              std::to_string(control_.Count());
    }
  }
  qelvra::VurIdav& control_;
};

// One seeded run of `messages` messages to the owner form of `control` (loaded on `form`, a
// designed form); returns the first fault found, "" for none.
inline std::string RunMenuMessageSequence(qelvra::VurIdav& control,
                                          const std::shared_ptr<testhost::HostForm>& form,
                                          std::uint32_t seed, int messages) {
  std::mt19937 random(seed);
  const auto pick = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
  const HWND hwnd = form->hwnd();
  const HMENU bar = GetMenu(hwnd);
  CheckingEvents events(control);
  control.SetEventSink(&events);
  const HDC screen = GetDC(0);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP surface = CreateCompatibleBitmap(screen, 400, 300);
  ReleaseDC(0, screen);
  const HGDIOBJ oldSurface = SelectObject(memory, surface);
  qelvra::ClearLastDispatchError();

  const auto& table = qelvra::Internals(control).Model().m_tItems;
  // A menu the control knows, the bar, the window menu, none, or a handle that is no menu.
  const auto anyMenu = [&]() -> Long {
    switch (pick(5)) {
      case 0:
        if (table.Count() > 0) return table(1 + static_cast<Long>(pick(table.Count()))).hOwnerMenu;
        return bar;
      case 1:
        return bar;
      case 2:
        return GetSystemMenu(hwnd, FALSE);
      case 3:
        return 0;
      default:
        return static_cast<Long>(random());
    }
  };
  // The ID of a row, of a system command, or any 16-bit number.
  const auto anyId = [&]() -> UINT {
    switch (pick(4)) {
      case 0:
      case 1:
        if (table.Count() > 0) {
          return static_cast<UINT>(table(1 + static_cast<Long>(pick(table.Count()))).lMenuId) &
                 0xFFFF;
        }
        return 0;
      case 2:
        return static_cast<UINT>(SC_CLOSE + 16 * pick(20) - 16 * 10) & 0xFFFF;
      default:
        return pick(0x10000);
    }
  };
  const auto anyRect = [&] {
    const int left = static_cast<int>(pick(900)) - 300;
    const int top = static_cast<int>(pick(700)) - 200;
    return RECT{left, top, left + static_cast<int>(pick(700)) - 100,
                top + static_cast<int>(pick(120)) - 20};
  };
  const auto gdiCounts = [] {
    std::vector<int> counts;
    for (const auto kind :
         {testhost::ObjectKind::DC, testhost::ObjectKind::Bitmap, testhost::ObjectKind::Brush,
          testhost::ObjectKind::Font, testhost::ObjectKind::Pen, testhost::ObjectKind::Icon}) {
      counts.push_back(testhost::LiveCount(kind));
    }
    return counts;
  };

  std::string fault;
  for (int n = 0; n < messages && fault.empty(); ++n) {
    const std::string where = "message " + std::to_string(n) + ": ";
    const std::vector<int> before = gdiCounts();
    bool drawing = false;
    try {
      switch (pick(7)) {
        case 0: {
          const UINT flags = pick(2) == 0 ? MF_POPUP : pick(0x10000);
          SendMessage(hwnd, WM_MENUSELECT, (WPARAM{flags} << 16) | anyId(),
                      static_cast<LPARAM>(anyMenu()));
          break;
        }
        case 1: {
          const UINT ch = pick(3) == 0 ? pick(0x10000) : u'a' + pick(26) - (pick(2) ? 32 : 0);
          const UINT flags = pick(2) == 0 ? MF_POPUP : pick(0x10000);
          SendMessage(hwnd, WM_MENUCHAR, (WPARAM{flags} << 16) | (ch & 0xFFFF),
                      static_cast<LPARAM>(anyMenu()));
          break;
        }
        case 2:
          SendMessage(hwnd, WM_INITMENUPOPUP, static_cast<WPARAM>(anyMenu()),
                      static_cast<LPARAM>(pick(16) | (pick(2) << 16)));
          break;
        case 3: {
          MEASUREITEMSTRUCT record;
          record.CtlType = pick(3) == 0 ? pick(8) : ODT_MENU;
          record.CtlID = pick(3);
          record.itemID = anyId();
          record.itemWidth = pick(2) == 0 ? 0 : pick(5000);
          record.itemHeight = pick(2) == 0 ? 0 : pick(5000);
          // Item data the control did not write (a host's own entry) is not the control's to
          // measure: such a request may go unanswered, but then untouched.
          const bool ownData = pick(2) == 0;
          record.itemData = ownData ? record.itemID : random();
          const MEASUREITEMSTRUCT sent = record;
          const LRESULT answer =
              SendMessage(hwnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&record));
          drawing = true;
          if (sent.CtlType == ODT_MENU && ownData && answer != 1) {
            fault = where + "a menu's measure request answered " + std::to_string(answer);
          } else if (sent.CtlType == ODT_MENU && answer == 0 &&
                     (record.itemWidth != sent.itemWidth || record.itemHeight != sent.itemHeight)) {
            fault = where + "an unanswered measure request was changed";
          } else if (sent.CtlType != ODT_MENU &&
                     (record.itemWidth != sent.itemWidth || record.itemHeight != sent.itemHeight)) {
            fault = where + "a control's measure request was changed";
          } else if (sent.CtlType == ODT_MENU &&
                     (record.itemWidth > 100000 || record.itemHeight > 100000)) {
            fault = where + "measured " + std::to_string(record.itemWidth) + " x " +
                    std::to_string(record.itemHeight);
          }
          break;
        }
        case 4: {
          DRAWITEMSTRUCT record;
          record.CtlType = pick(4) == 0 ? pick(8) : ODT_MENU;
          record.itemID = anyId();
          record.itemAction = 1u << pick(3);
          record.itemState = pick(0x2000);
          record.hwndItem = anyMenu();
          record.hDC = pick(8) == 0 ? static_cast<HDC>(random()) : memory;
          record.rcItem = anyRect();
          record.itemData = record.itemID;
          SendMessage(hwnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&record));
          drawing = true;
          break;
        }
        case 5:
          SendMessage(hwnd, WM_COMMAND, anyId() | (WPARAM{pick(2)} << 16),
                      pick(3) == 0 ? static_cast<LPARAM>(random()) : 0);
          break;
        default: {
          // No command that starts a modal loop (moving, sizing, the menu by keyboard or mouse)
          // or ends the window: the run would stop there.
          static constexpr Long kQuiet[] = {SC_MINIMIZE, SC_RESTORE, 8192, 8193, 8200, 0x1234};
          const WPARAM command = pick(2) == 0 ? static_cast<WPARAM>(kQuiet[pick(6)]) : pick(0xF000);
          SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
          break;
        }
      }
    } catch (const std::exception& e) {
      fault = where + "an error escaped: " + e.what();
    }
    if (!fault.empty()) break;
    if (const std::exception_ptr error = qelvra::LastDispatchError()) {
      try {
        std::rethrow_exception(error);
      } catch (const ole::AutomationError& e) {
        fault = where + "a handler failed: " + ole::ToUtf8(e.Description());
      } catch (const std::exception& e) {
        fault = where + "a handler failed: " + e.what();
      }
    } else if (!events.fault.empty()) {
      fault = where + events.fault;
    } else if (const auto menuFaults = MenuFaults(control, bar, false); !menuFaults.empty()) {
      fault = where + menuFaults.front();
    } else if (drawing && gdiCounts() != before) {
      fault = where + "a GDI object made for the message outlived it";
    } else if (GetWindowLong(hwnd, GWL_WNDPROC) !=
               reinterpret_cast<LONG_PTR>(&qelvra::HookWindowProc)) {
      fault = where + "the form is no longer hooked";
    }
  }
  control.SetEventSink(nullptr);
  SelectObject(memory, oldSurface);
  DeleteObject(surface);
  DeleteDC(memory);
  return fault;
}

}  // namespace sample
