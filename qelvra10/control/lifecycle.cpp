#include "qelvra10/control/lifecycle.h"

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

const PropertyPageDesign& AboutBoxPage() {
  static const PropertyPageDesign page{
      u"AboutBox",
      u"About Control",
      5685,
      3975,
      {{
          {u"Label1", 240, 240, 5415, 855, u"MS Sans Serif", 13.5f, false, false,
           u"Qelvra10 owner-drawn menus \u00a9 the Qelvra10 developers. All rights reserved."},
          {u"Label3", 2040, 2400, 2055, 495, u"MS Sans Serif", 18.0f, false, true, u"CAUTION"},
          {u"Label2", 240, 3000, 5415, 855, u"Arial Black", 9.75f, true, false, u""},
      }},
  };
  return page;
}

void Lifecycle::UserControl_Initialize() {
  state_.m_lNextSysMenuId = kFirstSysMenuId;
  render_.m_lItemHeight = kInitialItemHeight;
  render_.m_lIconHeight = kInitialIconHeight;
  // The metrics object is the render state's own; starting it afresh means no cached font.
  render_.m_cNCMetrics.ClearUp();
}

void Lifecycle::UserControl_InitProperties() {
  appearance_.InitProperties();
}

void Lifecycle::UserControl_ReadProperties(ole::IPropertyBag& bag) {
  appearance_.ReadProperties(bag);
  if (site_ == nullptr) return;
  if (!site_->UserMode()) {
    LoadDesignBitmap();
    return;
  }
  StartAtRunTime();
}

void Lifecycle::StartAtRunTime() {
  if (site_ == nullptr || !site_->UserMode() || state_.m_hWndOwner != 0) return;
  // A control that sits on no form has no window to serve; it stays as a new instance does,
  // without owner, memory DC or attach.
  const std::shared_ptr<ole::IDispatchObject> parent = site_->Parent();
  if (parent == nullptr) return;
  // Late-bound, as the form is reached: a parent without hwnd raises the container's 438.
  const HWND owner = ole::CLng(ole::GetProperty(*parent, u"hwnd"));
  state_.m_hWndOwner = owner;
  state_.m_lFormHandle = owner;

  render_.m_hMemDC = CreateCompatibleDC(site_->hDC());
  metrics_.RefreshMenuMetrics();
  render_.m_hCheckedPattern = static_cast<HBITMAP>(LoadImage(
      site_->LibraryInstance(), kCheckedPatternId, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
  messages_.AttachOwnerMessages(state_.m_hWndOwner);
}

void Lifecycle::UserControl_WriteProperties(ole::IPropertyBag& bag) const {
  appearance_.WriteProperties(bag);
}

void Lifecycle::LoadDesignBitmap() {
  if (site_ == nullptr) return;
  render_.m_hMemDC = CreateCompatibleDC(site_->hDC());
  if (render_.m_hMemDC == 0) return;
  m_hDesignBitmap = static_cast<HBITMAP>(
      LoadImage(site_->LibraryInstance(), kDesignBitmapId, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
  if (m_hDesignBitmap != 0) m_hOldBitmap = SelectObject(render_.m_hMemDC, m_hDesignBitmap);
}

void Lifecycle::UserControl_Resize() {
  if (site_ == nullptr) return;
  site_->SetWidth(kControlSizePixels * site_->TwipsPerPixelX());
  site_->SetHeight(kControlSizePixels * site_->TwipsPerPixelY());
}

void Lifecycle::UserControl_Paint() {
  if (site_ == nullptr) return;
  const HDC hDC = site_->hDC();
  RECT frame{0, 0, kControlSizePixels, kControlSizePixels};
  DrawEdge(hDC, &frame, EDGE_RAISED, BF_RECT);
  // Without a memory DC (a new instance) there is nothing to copy and the blit fails quietly.
  BitBlt(hDC, kDesignPictureOffset, kDesignPictureOffset, kDesignPictureSize, kDesignPictureSize,
         render_.m_hMemDC, 0, 0, SRCCOPY);
}

void Lifecycle::UserControl_Terminate() {
  // Inside an ItemHighlight handler the table is locked and the event holds a row's bEnabled:
  // the rows go to the handler, which keeps them until the event returns.
  messages_.ReleaseTableLock(mdiMenus_.TakeRetiredRows());
  model_.Clear();
  // Every frame menu's entries, not only the current one's: no entry may stay owner-drawn
  // with nobody left to draw it. A form that lives on shows its bar as its own again, without
  // the entries the control made (which would open the popups destroyed next).
  const bool gaveBack = formMenus_.m_tTakenEntries.GiveBack(0);
  const bool madeAny = !model_.m_tMadeEntries.empty();
  model_.RemoveMadeEntries();
  model_.DetachCreatedMenus();
  model_.DestroyCreatedMenus(0);
  // Entries that outlive the control (the host's additions to the window menu) keep no
  // address of a record that goes now.
  state_.m_tEntryRecords.ReleaseAll();
  if ((gaveBack || madeAny) && state_.m_hWndOwner != 0) DrawMenuBar(state_.m_hWndOwner);
  messages_.DetachOwnerMessages();
  mdiMenus_.ReleaseStoredMenus();

  if (render_.m_hMemDC != 0) {
    if (m_hDesignBitmap != 0) {
      SelectObject(render_.m_hMemDC, m_hOldBitmap);
      DeleteObject(m_hDesignBitmap);
      m_hDesignBitmap = 0;
      m_hOldBitmap = 0;
    }
    // The menu font leaves the DC before the DC and the font go.
    if (render_.m_hOldFont != 0) {
      SelectObject(render_.m_hMemDC, render_.m_hOldFont);
      render_.m_hOldFont = 0;
    }
    DeleteDC(render_.m_hMemDC);
    render_.m_hMemDC = 0;
  }
  if (render_.m_hCheckedPattern != 0) {
    DeleteObject(render_.m_hCheckedPattern);
    render_.m_hCheckedPattern = 0;
  }
  // The icons the control scaled for a DPI are its own; the host's lists stay the host's.
  if (render_.m_hScaledIcons != 0) {
    ImageList_Destroy(render_.m_hScaledIcons);
    render_.m_hScaledIcons = 0;
    render_.m_hIconList = 0;
  }
  // The cached fonts are selected nowhere any more.
  render_.m_cNCMetrics.ClearUp();
}

}  // namespace qelvra
