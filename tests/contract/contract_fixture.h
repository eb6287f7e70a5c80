// The conformance suite's set-up: a fresh desktop with one owner window whose procedure writes
// down, as short words, the menu messages it receives. The suite states the platform
// behaviours the library relies on as tables of cases with the platform's documented answers;
// it uses only the platform's own calls, the test host's desktop (windows, live counts) and
// the scripted user, so the same tables hold on every backend.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/input_script.h"
#include "tests/support/desktop_test.h"

// Ends a test whose cases all ran but those Wine departs from, as skipped with their names.
#define CONTRACT_SKIP_WINE_DEPARTURES() \
  if (!departures_.empty())             \
  GTEST_SKIP() << "Wine departs from the documented answer: " << departures_

namespace qelvra::test {

// A message the owner writes down and answers with kMarkerAnswer: it marks where a test's own
// posted message was dispatched.
constexpr UINT kMarker = WM_USER + 7;
constexpr LRESULT kMarkerAnswer = 42;

struct OwnerLog {
  std::vector<std::string> words;
  std::map<Long, std::string> names;                // handles as the test names them
  std::function<LRESULT(WPARAM, LPARAM)> menuChar;  // WM_MENUCHAR's answer; MNC_IGNORE otherwise
  std::function<void(HMENU)> onInitPopup;           // runs inside WM_INITMENUPOPUP
  std::vector<UINT> drawStates;                     // itemState of every WM_DRAWITEM
  bool idleWindowAlive = true;  // every WM_ENTERIDLE named a live window other than the owner
  HWND hwnd = 0;
};

inline OwnerLog*& CurrentOwner() {
  static OwnerLog* owner = nullptr;
  return owner;
}

inline std::string Hex(unsigned v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%x", v);
  return buffer;
}

inline std::string Name(const OwnerLog& owner, Long handle) {
  auto it = owner.names.find(handle);
  return it != owner.names.end() ? it->second : std::to_string(handle);
}

inline LRESULT OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  OwnerLog* owner = CurrentOwner();
  if (owner == nullptr || hWnd != owner->hwnd) return DefWindowProc(hWnd, msg, wParam, lParam);
  auto say = [&](std::string word) { owner->words.push_back(std::move(word)); };
  const auto lo = [](std::uintptr_t v) { return std::to_string(LOWORD(v)); };
  switch (msg) {
    case WM_ENTERMENULOOP:
      say("enter " + std::to_string(wParam));
      return 0;
    case WM_EXITMENULOOP:
      say("exit " + std::to_string(wParam));
      return 0;
    case WM_INITMENU:
      say("init " + Name(*owner, static_cast<Long>(wParam)));
      return 0;
    case WM_INITMENUPOPUP:
      say("popup " + Name(*owner, static_cast<Long>(wParam)) + " " +
          lo(static_cast<WPARAM>(lParam)) + " " +
          std::to_string(HIWORD(static_cast<WPARAM>(lParam))));
      if (owner->onInitPopup) owner->onInitPopup(static_cast<HMENU>(wParam));
      return 0;
    case WM_UNINITMENUPOPUP:
      say("uninit " + Name(*owner, static_cast<Long>(wParam)) + " " +
          Hex(HIWORD(static_cast<WPARAM>(lParam))));
      return 0;
    case WM_MENUSELECT:
      if (HIWORD(wParam) == 0xFFFF && lParam == 0) {
        say("select closed");
      } else {
        say("select " + lo(wParam) + " " + Hex(HIWORD(wParam)) + " " +
            Name(*owner, static_cast<Long>(lParam)));
      }
      return 0;
    case WM_MENUCHAR:
      say("char " + std::string(1, static_cast<char>(LOWORD(wParam))) + " " + Hex(HIWORD(wParam)) +
          " " + Name(*owner, static_cast<Long>(lParam)));
      return owner->menuChar ? owner->menuChar(wParam, lParam) : MNC_IGNORE;
    case WM_ENTERIDLE:
      say("idle " + std::to_string(wParam));
      if (!IsWindow(static_cast<HWND>(lParam)) || static_cast<HWND>(lParam) == hWnd) {
        // While a popup is open the menu's own window is named, not the owner.
        owner->idleWindowAlive = false;
      }
      return 0;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      mis->itemWidth = 60;
      mis->itemHeight = 20;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      owner->drawStates.push_back(dis->itemState);
      say("draw " + Name(*owner, static_cast<Long>(dis->itemID)) + " " +
          std::to_string(dis->itemAction) + " " + Hex(dis->itemState));
      FillRect(dis->hDC, &dis->rcItem, GetSysColorBrush(COLOR_MENU));
      return TRUE;
    }
    case WM_COMMAND:
      say("command " + lo(wParam) + " " + std::to_string(lParam));
      return 0;
    case WM_SYSCOMMAND: {
      const WPARAM command = wParam & 0xFFF0;
      if (command == static_cast<WPARAM>(SC_KEYMENU) ||
          command == static_cast<WPARAM>(SC_MOUSEMENU)) {
        // The menu loop runs inside the default handling of the starting message.
        say("begin " + Hex(static_cast<unsigned>(command)));
        DefWindowProc(hWnd, msg, wParam, lParam);
        say("end " + Hex(static_cast<unsigned>(command)));
      } else {
        say("syscommand " + Hex(static_cast<unsigned>(wParam)));  // not carried out
      }
      return 0;
    }
    case kMarker:
      say("marker");
      return kMarkerAnswer;
    default:
      return DefWindowProc(hWnd, msg, wParam, lParam);
  }
}

// The words that begin with one of the given message words ("popup", "uninit", ...), in order.
inline std::vector<std::string> Only(const std::vector<std::string>& words,
                                     const std::set<std::string>& kinds) {
  std::vector<std::string> out;
  for (const std::string& w : words) {
    if (kinds.count(w.substr(0, w.find(' '))) != 0) out.push_back(w);
  }
  return out;
}

class ContractTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    CurrentOwner() = &owner_;
    owner_.hwnd = testhost::CreateTestWindow(
        {.title = u"Owner", .proc = &OwnerProc, .rect = {100, 80, 500, 380}, .menuBar = true});
    ASSERT_NE(owner_.hwnd, 0);
    owner_.names[GetMenu(owner_.hwnd)] = "Bar";
  }
  void TearDown() override {
    testhost::Script().Clear();
    testhost::DestroyWindow(owner_.hwnd);  // with its bar and the popups on it
    for (HMENU menu : menus_) {
      if (IsMenu(menu)) DestroyMenu(menu);
    }
    CurrentOwner() = nullptr;
    DesktopTest::TearDown();
    testhost::ResetDesktop();
  }
  HWND Owner() const { return owner_.hwnd; }

  // A case whose documented answer Wine is known not to give: true on Wine, where the case is
  // left out and named; the test then ends as skipped with CONTRACT_SKIP_WINE_DEPARTURES().
  bool WineDeparts(const std::string& what) {
    if (!testhost::PlatformIsWine()) return false;
    departures_ += (departures_.empty() ? "" : "; ") + what;
    return true;
  }
  std::string departures_;

  // A popup of owner-drawn entries (ID = item data), named for the words; destroyed at the end
  // unless it went onto the bar or into another menu.
  HMENU Popup(const std::string& name, std::initializer_list<Long> ids) {
    const HMENU popup = CreatePopupMenu();
    for (Long id : ids) AppendMenu(popup, MF_OWNERDRAW, id, id);
    owner_.names[popup] = name;
    menus_.push_back(popup);
    return popup;
  }
  // Appends an owner-drawn entry that opens `sub`.
  static void AppendSubmenu(HMENU menu, HMENU sub, UINT flags = 0) {
    AppendMenu(menu, MF_OWNERDRAW | MF_POPUP | flags, sub, sub);
  }
  BOOL Track(HMENU popup, UINT flags) {
    return TrackPopupMenu(popup, flags, 200, 150, 0, owner_.hwnd, nullptr);
  }
  void Play() { testhost::PlayScript(owner_.hwnd); }
  void Forget() {
    owner_.words.clear();
    owner_.drawStates.clear();
  }

  OwnerLog owner_;
  std::vector<HMENU> menus_;
};

}  // namespace qelvra::test
