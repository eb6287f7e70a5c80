// The control's handling of its owner window's menu messages.
//
// The control is a client of the subclassing registry like any other. At run-time load it
// attaches to eight messages of the owner window; from then on the registry runs the window's
// own procedure first and then WindowProc below, whose answer becomes the window's answer. It
// answers the platform's measure and draw requests for the owner-drawn entries, rebuilds every
// entry after a settings change, finds the entry for a typed mnemonic, and turns commands,
// highlights and popup initialisation into the control's events.
//
// Messages that are not what the handler expects (a measure request of a control, a command
// from a child control, the window menu's popup or mnemonic, IDs no row has) are passed over
// and answered with 0.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "qelvra10/forms/mdi_store.h"
#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/shared_state.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/subclass/isubclass.h"

namespace qelvra {

// The owner window's messages the control attaches to, in the order it attaches them.
inline constexpr std::array<UINT, 8> kOwnerMessages = {
    WM_MENUSELECT, WM_MEASUREITEM, WM_DRAWITEM,      WM_COMMAND,
    WM_MENUCHAR,   WM_SYSCOMMAND,  WM_INITMENUPOPUP, WM_SETTINGCHANGE,
};

// The six standard window-menu commands the system-menu events recognise. Others (the
// keyboard and mouse menu commands, a move or size with the platform's low bits set) are not.
inline constexpr std::array<Long, 6> kStandardSystemCommands = {
    SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_RESTORE,
};

// The first command ID a host's own system-menu entry gets.
inline constexpr Long kFirstSysMenuId = 8192;

// What the handler asks of the control's rendering: metrics, measuring and drawing. The facade
// implements it by forwarding to render/; the hook layer sits beside render/, not above it, so
// the handler and its tests need no fonts or surfaces (the tests log the calls instead).
// MeasureItem and DrawItem are called for every request the platform sends and must not
// allocate.
class MenuMessageServices {
 public:
  // Re-reads the metrics: the menu font leaves the measuring surface first, then the cached
  // fonts are made again.
  virtual void RefreshMenuMetrics() = 0;
  // The entry's size for the platform ID; an ID that no row has leaves both values alone.
  virtual void MeasureItem(Long itemID, Long& itemWidth, Long& itemHeight) = 0;
  // Paints the entry the record describes; records that are not for menus draw nothing.
  virtual void DrawItem(const DRAWITEMSTRUCT& dis, WPARAM wParam) = 0;
  // True when the owner window's scale (DPI) is no longer the one the metrics were read at.
  virtual bool MenuScaleChanged() { return false; }

 protected:
  ~MenuMessageServices() = default;
};

// The control holds it through a SubclassRef, so a dispatch in progress keeps it alive when the
// control goes meanwhile. That is the everyday case: the form's menu loop runs inside the
// form's WM_SYSCOMMAND, which the control serves too, so every event of the loop (File > Exit
// dropping the control) returns into the hook's call of the previous procedure, after which
// the hook still calls WindowProc for the outer message. The handler keeps its own hold on the
// control's lifetime and reads nothing of the control once it is gone. A control that
// terminates or goes inside ItemHighlight hands the handler its rows first (ReleaseTableLock),
// so the bEnabled the event holds stays good until the event returns.
class MenuMessageHandler final : public ISubclass {
 public:
  // The MDI client's WM_MDISETMENU (after the client's own procedure has switched the frame
  // menu) goes to mdiMenus.
  MenuMessageHandler(ControlState& state, ItemModel& model, const ControlEvents& events,
                     MenuMessageServices& services, MDIMenuStore& mdiMenus)
      : state_(state),
        model_(model),
        events_(events),
        services_(services),
        mdiMenus_(mdiMenus),
        lifetime_(state.Lifetime()) {}
  // Detaches whatever is still attached, so no window keeps the address of a gone control.
  ~MenuMessageHandler() override;

  // ---- the control's ISubclass answer ---------------------------------------------------------
  // Always pre-processing: the window's own procedure runs first and has, for instance,
  // already carried out a system command when SystemMenuClick is raised. Setting it does
  // nothing.
  EMsgResponse MsgResponse() override { return emrPreprocess; }
  void SetMsgResponse(EMsgResponse /*value*/) override {}
  LRESULT WindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam) override;

  // ---- attaching ------------------------------------------------------------------------------
  // Attaches the eight owner messages of hwnd in the order of kOwnerMessages. The registry's
  // errors reach the caller; the messages attached before the failure stay attached, and are
  // detached with the others by DetachOwnerMessages.
  void AttachOwnerMessages(HWND hwnd);
  // Detaches the eight messages from the window they were attached to, then WM_MDISETMENU
  // from m_hWndMDIClient, and sets m_hWndOwner to 0. The window is the one AttachOwnerMessages
  // was given, not m_hWndOwner: FormHandle may have pointed the owner elsewhere since, and a
  // detach from that window would leave this control's hook on the attached one.
  void DetachOwnerMessages();
  // The window AttachOwnerMessages was given (also when its attach failed part-way or at the
  // first message); 0 before that and after DetachOwnerMessages.
  HWND AttachedWindow() const { return attachedWindow_; }

  // ---- the workers ----------------------------------------------------------------------------
  // Raises Click for the row of a command; the standard system commands never name a row.
  void HandleMenuCommand(Long id);
  // True for a standard system command or one of the host's own (8192 up to the last given).
  bool IsSystemMenuCommand(Long id) const;
  // Raises ItemHighlight for a row (with the table locked against adding and removing rows
  // while the handler runs) or SystemMenuItemHighlight for a recognised system command.
  void HandleMenuSelect(Long id);
  // Raises ItemHighlight for the row, with the table locked while the handler runs.
  void HighlightRow(Long index);
  // Raises InitPopupMenu for the parent item of the popup: the rows are searched from the
  // last down for one in the popup, then on down (that row included) for its parent.
  void HandleInitMenuPopup(HMENU hPopup);
  // The WM_MENUCHAR answer: MNC_EXECUTE with the 0-based position of the first row (in table
  // order) of the menu whose mnemonic is the character (upper-cased one for one) and whose entry
  // is enabled; MNC_SELECT with the first such row's position when only disabled entries have
  // it; otherwise 0 (MNC_IGNORE).
  LRESULT FindMenuChar(HMENU hMenu, Long code);

  // For the control's termination: lifts the lock of an ItemHighlight in progress, so that the
  // table can be emptied, and takes the rows (and any set aside by an MDI menu switch during
  // the event) into the handler, which the dispatch keeps alive until the event has returned:
  // the row the event's bEnabled refers to stays where it is. Nothing is done outside
  // ItemHighlight.
  void ReleaseTableLock(std::vector<std::vector<tMenuItem>> setAside = {});

 private:
  struct HighlightScope;
  LRESULT OnMeasureItem(LPARAM lParam);
  // An entry of someone else's in a menu the control serves: its item data is a value of its
  // own (not 0, not its ID, not one of the control's entry records). The control neither
  // measures nor draws it; whoever made it does.
  bool ForeignEntry(ULONG_PTR itemData, UINT itemID) const;
  void OnMenuSelect(WPARAM wParam, LPARAM lParam);
  void OnSettingChange();
  // The owner window's scale (DPI) changes when it moves to a monitor of another scale; the
  // window hears of it through WM_DPICHANGED, which is not one of the eight messages. The
  // handler finds the change instead at the first request of the menus after it: a popup's
  // initialisation (before the platform lays the popup out), a measure or a draw request (the
  // menu bar's next painting). Then the metrics are read at the new scale and every entry's
  // size is dropped, so that the platform measures it again before it shows it.
  void CatchUpWithScale();
  void TouchEntries();

  ControlState& state_;
  ItemModel& model_;
  const ControlEvents& events_;
  MenuMessageServices& services_;
  MDIMenuStore& mdiMenus_;
  HWND attachedWindow_ = 0;
  // Held while ItemHighlight handlers run (nested ones included), on the handler rather than
  // in the raising frame, so that the control's destructor can lift it.
  int highlightDepth_ = 0;
  std::optional<ItemModel::ResizeLock> tableLock_;
  // Rows taken from a control that terminated inside ItemHighlight, kept until it returns.
  std::vector<std::vector<tMenuItem>> heldRows_;
  // Outlives the control, as the handler does.
  ControlLifetime lifetime_;
};

}  // namespace qelvra
