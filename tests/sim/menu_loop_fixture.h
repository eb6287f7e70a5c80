// Shared set-up of the menu loop tests: a form whose plain window procedure records the menu
// messages it gets (with the records lParam points to, read while they are alive) and answers
// measure and draw requests itself, and helpers that build owner-drawn menus.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backends/sim/menu/menu_loop.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/input_script.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {

struct Seen {
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DRAWITEMSTRUCT draw;        // WM_DRAWITEM
  MEASUREITEMSTRUCT measure;  // WM_MEASUREITEM, as it came
  bool leftButtonDown = false;
  Long textHeight = 0;     // of the font selected in the DC, as WM_DRAWITEM came
  COLORREF textColor = 0;  // the DC's text colour then
};

// What the owner window procedure records and how it answers; one per test.
struct Owner {
  std::vector<Seen> seen;
  std::map<UINT, SIZE> sizes;  // the size the owner gives an item ID; {60, 20} otherwise
  std::function<LRESULT(WPARAM, LPARAM)> menuChar;  // WM_MENUCHAR answer; MNC_IGNORE otherwise
  COLORREF textColor = RGB(0, 0, 0);                // left in the DC after drawing
  COLORREF selectedFill = RGB(0, 0, 128);
  COLORREF fill = RGB(192, 192, 192);
};

inline Owner*& CurrentOwner() {
  static Owner* owner = nullptr;
  return owner;
}

inline bool IsMenuMessage(UINT msg) {
  switch (msg) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_SETTINGCHANGE:
      return true;
    default:
      return false;
  }
}

inline LRESULT OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Owner* owner = CurrentOwner();
  if (owner == nullptr || !IsMenuMessage(msg)) return DefWindowProc(hWnd, msg, wParam, lParam);
  Seen seen;
  seen.msg = msg;
  seen.wParam = wParam;
  seen.lParam = lParam;
  seen.leftButtonDown = GetAsyncKeyState(VK_LBUTTON) != 0;
  switch (msg) {
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      seen.measure = *mis;
      owner->seen.push_back(seen);
      auto it = owner->sizes.find(mis->itemID);
      const SIZE size = it != owner->sizes.end() ? it->second : SIZE{60, 20};
      mis->itemWidth = static_cast<UINT>(size.cx);
      mis->itemHeight = static_cast<UINT>(size.cy);
      return 1;
    }
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      seen.draw = *dis;
      TEXTMETRIC tm;
      if (GetTextMetrics(dis->hDC, &tm)) seen.textHeight = tm.tmHeight;
      seen.textColor = GetTextColor(dis->hDC);
      owner->seen.push_back(seen);
      const HBRUSH brush = CreateSolidBrush(
          (dis->itemState & ODS_SELECTED) != 0 ? owner->selectedFill : owner->fill);
      FillRect(dis->hDC, &dis->rcItem, brush);
      DeleteObject(brush);
      SetTextColor(dis->hDC, owner->textColor);
      return 1;
    }
    case WM_MENUCHAR:
      owner->seen.push_back(seen);
      return owner->menuChar ? owner->menuChar(wParam, lParam) : MNC_IGNORE;
    default:
      owner->seen.push_back(seen);
      return DefWindowProc(hWnd, msg, wParam, lParam);
  }
}

class MenuLoopTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    CurrentOwner() = &owner_;
    form_ = testhost::CreateTestWindow(
        {.title = u"Form", .proc = &OwnerProc, .rect = {100, 80, 500, 380}, .menuBar = true});
  }
  void TearDown() override {
    testhost::DestroyWindow(form_);
    DesktopTest::TearDown();
    EXPECT_TRUE(testhost::ScriptProblems().empty()) << testhost::ScriptProblems().front();
    CurrentOwner() = nullptr;
    testhost::ResetDesktop();
  }

  // An owner-drawn entry whose ID is also its item data.
  static void AppendOwnerDrawn(HMENU menu, Long id, UINT flags = 0) {
    AppendMenu(menu, MF_OWNERDRAW | flags, id, id);
  }
  // A popup of owner-drawn entries with these IDs.
  static HMENU OwnerDrawnPopup(std::initializer_list<Long> ids) {
    const HMENU popup = CreatePopupMenu();
    for (Long id : ids) AppendOwnerDrawn(popup, id);
    return popup;
  }
  // Puts an owner-drawn entry opening `popup` on the form's bar.
  void AppendBarPopup(HMENU popup, UINT flags = 0) {
    AppendMenu(GetMenu(form_), MF_OWNERDRAW | MF_POPUP | flags, popup, popup);
  }

  std::vector<Seen> Messages(UINT msg) const {
    std::vector<Seen> out;
    for (const Seen& s : owner_.seen) {
      if (s.msg == msg) out.push_back(s);
    }
    return out;
  }

  // The messages as short words, so that an order reads at a glance. Handles are named by
  // the test (names_); IDs are numbers.
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const Seen& s : owner_.seen) words.push_back(Word(s));
    return words;
  }

  std::string Name(Long handle) const {
    auto it = names_.find(handle);
    return it != names_.end() ? it->second : std::to_string(handle);
  }

  std::string Word(const Seen& s) const {
    const auto hex = [](unsigned v) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%x", v);
      return std::string(buffer);
    };
    switch (s.msg) {
      case WM_ENTERMENULOOP:
        return "enter " + std::to_string(s.wParam);
      case WM_EXITMENULOOP:
        return "exit " + std::to_string(s.wParam);
      case WM_INITMENU:
        return "init " + Name(static_cast<Long>(s.wParam));
      case WM_INITMENUPOPUP:
        return "popup " + Name(static_cast<Long>(s.wParam)) + " " +
               std::to_string(LOWORD(static_cast<WPARAM>(s.lParam))) + " " +
               std::to_string(HIWORD(static_cast<WPARAM>(s.lParam)));
      case WM_MEASUREITEM:
        return "measure " + std::to_string(s.measure.itemID);
      case WM_DRAWITEM:
        return "draw " + std::to_string(s.draw.itemID) +
               (s.draw.itemAction == ODA_DRAWENTIRE ? " entire" : " select") +
               ((s.draw.itemState & ODS_SELECTED) != 0 ? " on" : "");
      case WM_MENUSELECT:
        if (HIWORD(s.wParam) == 0xFFFF && s.lParam == 0) {
          return "select closed " + std::to_string(LOWORD(s.wParam));
        }
        return "select " + std::to_string(LOWORD(s.wParam)) + " " + hex(HIWORD(s.wParam)) + " " +
               Name(static_cast<Long>(s.lParam));
      case WM_MENUCHAR:
        return "char " + std::string(1, static_cast<char>(LOWORD(s.wParam))) + " " +
               hex(HIWORD(s.wParam)) + " " + Name(static_cast<Long>(s.lParam));
      case WM_COMMAND:
        return "command " + std::to_string(s.wParam) + " " + std::to_string(s.lParam);
      case WM_SYSCOMMAND:
        return "syscommand " + hex(static_cast<unsigned>(s.wParam)) + " " +
               std::to_string(s.lParam);
      default:
        return "msg " + std::to_string(s.msg);
    }
  }

  void ClearSeen() { owner_.seen.clear(); }

  Owner owner_;
  HWND form_ = 0;
  std::map<Long, std::string> names_;
};

}  // namespace qelvra::test
