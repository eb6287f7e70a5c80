#include "qelvra10/forms/form_menu_capture.h"

#include <string>

#include "qelvra10/model/caption.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/subclass/subclass_registry.h"

namespace qelvra {

namespace {

using ole::Variant;

// The host's TypeOf test for a menu control.
constexpr std::u16string_view kMenuControlTypeName = u"Menu";

std::u16string DecimalText(Long n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// A read or action whose failure must not stop the capture only leaves what it would have
// set as it was (ole::IgnoreHostError).
using ole::IgnoreHostError;

}  // namespace

std::vector<FormMenuCapture::MenuControlRecord> FormMenuCapture::ReadMenuControls(
    ole::IDispatchObject& form) const {
  const std::shared_ptr<ole::IDispatchObject> controls =
      ole::GetProperty(form, u"Controls").AsObject();
  if (!controls) ole::Raise(ole::kErrObjectRequired);
  std::vector<MenuControlRecord> records;
  // Until the first menu control's Index is read, a failure means the form is not what the
  // caller said it was and reaches the caller; after that it costs one field at most.
  bool tolerant = false;
  const Long count = ole::CLng(ole::GetProperty(*controls, u"Count"));
  for (Long i = 0; i < count; ++i) {
    std::shared_ptr<ole::IDispatchObject> control;
    const auto fetch = [&] {
      Variant args[] = {Variant(i)};
      control = ole::CallMethod(*controls, u"Item", args).AsObject();
    };
    const auto isMenu = [&] { return control && control->TypeName() == kMenuControlTypeName; };
    bool menu = false;
    if (tolerant) {
      IgnoreHostError(fetch);
      IgnoreHostError([&] { menu = isMenu(); });
    } else {
      fetch();
      menu = isMenu();
    }
    if (!menu) continue;

    MenuControlRecord& record = records.emplace_back();
    const auto readName = [&] { record.name = ole::CStr(ole::GetProperty(*control, u"Name")); };
    const auto readTag = [&] { record.tag = ole::CStr(ole::GetProperty(*control, u"Tag")); };
    if (tolerant) {
      IgnoreHostError(readName);
      IgnoreHostError(readTag);
    } else {
      readName();
      readTag();
      tolerant = true;
    }
    // Index fails for a control that is no element of a control array.
    IgnoreHostError([&] {
      record.index = ole::CLng(ole::GetProperty(*control, u"Index"));
      record.isArrayMember = true;
    });
    IgnoreHostError([&] { record.visible = ole::CBool(ole::GetProperty(*control, u"Visible")); });
  }
  return records;
}

void FormMenuCapture::SubClassMenu(std::shared_ptr<ole::IDispatchObject> oForm,
                                   bool bLeaveTopLevelMenus) {
  model_.Clear();
  m_bLeaveTopLevelMenus = bLeaveTopLevelMenus;
  if (state_.m_hWndOwner == 0) return;

  // What an earlier capture made owner-drawn holds no text any more: the form gets it back
  // first, so that this capture reads the captions the form made.
  m_tTakenEntries.GiveBack(state_.m_hCurrentMDIMenu);
  // Popups of the control's that no entry opens any more (one given to a form entry that has
  // just been given back) have nothing left to serve.
  model_.DestroyUnusedCreatedMenus(state_.m_hCurrentMDIMenu);
  // Records of entries that went behind the control's back (the host took them out, or
  // destroyed their menu) have no entry left to name.
  state_.m_tEntryRecords.Prune();

  std::vector<MenuControlRecord> records;
  if (oForm) records = ReadMenuControls(*oForm);

  CaptureMenu(GetMenu(state_.m_hWndOwner), 0, bLeaveTopLevelMenus);
  if (!records.empty()) MatchKeys(records);
  FindMDIClient();
  DrawMenuBar(state_.m_hWndOwner);
}

void FormMenuCapture::CaptureMenu(HMENU hMenu, Long parentLink, bool leaveTop) {
  // The entries are remembered with the frame menu they belong to, so that an MDI frame gives
  // back only the current menu's.
  if (parentLink == 0) capturingBar_ = hMenu;
  const int count = GetMenuItemCount(hMenu);
  for (int position = 1; position <= count; ++position) {
    IgnoreHostError([&] { CaptureMenuItem(hMenu, position, parentLink, leaveTop); });
    const HMENU hSub = GetSubMenu(hMenu, position - 1);
    // The entries of a submenu are linked to their parent by the submenu's handle, which is
    // also the parent entry's ID.
    if (hSub != 0) CaptureMenu(hSub, hSub, leaveTop);
  }
}

void FormMenuCapture::CaptureMenuItem(HMENU hMenu, Long position, Long parentLink, bool leaveTop) {
  FormMenuEntry entry;
  // A position the menu no longer has makes no row.
  if (!ReadFormMenuEntry(state_.m_tEntryRecords, hMenu, position - 1, entry)) return;
  // An ID a row has already (an entry someone else gave the same ID) makes no second row:
  // calls by ID would reach the wrong one. Separators all report 0 and each get their row.
  if (entry.wID != 0 && model_.FindItemById(entry.wID) != 0) return;

  const Long index = model_.m_tItems.Append();
  tMenuItem& row = model_.m_tItems(index);
  row.lCommandId = entry.wID;
  model_.m_tItems.SetMenuId(index, entry.wID);
  row.lParentMenuId = parentLink;
  row.hOwnerMenu = hMenu;
  row.bChecked = entry.Checked();
  row.bEnabled = entry.Enabled();
  row.lIconIndex = -1;
  row.bFromFormMenu = true;
  ParseItemCaption(row, entry.sText, entry.IsSeparator());

  // The menu bar's own entries stay as the platform draws them; they keep their rows.
  if (parentLink == 0 && leaveTop) return;
  m_tTakenEntries.TakeOver(hMenu, position - 1, row, entry, capturingBar_);
}

void FormMenuCapture::MatchKeys(const std::vector<MenuControlRecord>& records) {
  const std::size_t n = records.size();
  std::size_t j = 0;  // 1-based record number; 0 before the first
  const Long rows = model_.m_tItems.Count();
  for (Long i = 1; i <= rows; ++i) {
    ++j;
    // Invisible menu controls have no entry, so no row stands for them.
    while (j <= n && !records[j - 1].visible) ++j;
    if (j > n) return;
    const MenuControlRecord& record = records[j - 1];
    IgnoreHostError([&] {
      // Stored as the form names the control; the form's names are unique already.
      model_.m_tItems.SetKey(i, record.isArrayMember
                                    ? record.name + u"(" + DecimalText(record.index) + u")"
                                    : record.name);
      model_.m_tItems(i).sTag = record.tag;
    });
  }
}

void FormMenuCapture::FindMDIClient() {
  if (state_.m_hWndMDIClient != 0) return;
  bool mdiFrame = false;
  if (site_ != nullptr) IgnoreHostError([&] { mdiFrame = site_->ParentIsMDIForm(); });
  if (!mdiFrame) return;
  // An MDI frame's first child window is its MDI client.
  state_.m_hWndMDIClient = GetWindow(state_.m_hWndOwner, GW_CHILD);
  if (state_.m_hWndMDIClient == 0) return;
  state_.m_hCurrentMDIMenu = GetMenu(state_.m_hWndOwner);
  AttachMessage(messages_, state_.m_hWndMDIClient, static_cast<Long>(WM_MDISETMENU));
}

void FormMenuCapture::UnsubclassMenu() {
  // The taken entries stay owner-drawn: the table and the attached messages stay too, so the
  // control keeps drawing them. They go back to the form at the next capture or at the end.
  // A popup that an entry still opens, or that rows still stand in, stays with them: destroyed
  // now it would leave entries opening nothing and rows in a dead menu.
  model_.DestroyUnusedCreatedMenus(state_.m_hCurrentMDIMenu);
}

}  // namespace qelvra
