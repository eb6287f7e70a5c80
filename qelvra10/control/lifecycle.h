// The control's life in its container: what it does when it is created, given defaults,
// loaded, resized, painted and terminated, its fixed design-time look, its property page, and
// the values it is registered with.
//
// At design time the control only shows a 40 x 40 pixel picture of a menu. At run time it is
// invisible: loading finds the form's window (the owner), prepares the memory DC on which menu
// text is measured, loads the checked-item pattern and attaches to the owner's menu messages;
// termination takes all of that down again, whatever state the control reached.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "qelvra10/control/appearance.h"
#include "qelvra10/forms/form_menu_capture.h"
#include "qelvra10/forms/mdi_store.h"
#include "qelvra10/forms/menu_messages.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/shared_state.h"
#include "qelvra10/platform/container.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/render/menu_metrics.h"
#include "qelvra10/render/render_state.h"
#include "qelvra10/resources/identity.h"

namespace qelvra {

// ---- registration and resources -----------------------------------------------------------

// The container keeps the control invisible at run time and gives it its site before loading.
inline constexpr Long kVurIdavMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INVISIBLEATRUNTIME |
                                           OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                                           OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
static_assert(kVurIdavMiscStatus == 0x20591);

// The control's fixed size in pixels, and where its design picture sits inside the frame.
inline constexpr Long kControlSizePixels = 40;
inline constexpr Long kDesignPictureOffset = 4;
inline constexpr Long kDesignPictureSize = 32;

// ---- the property page --------------------------------------------------------------------

// One label of a property page, as its form file describes it (positions and sizes in twips).
// Every label of the page is centred on a transparent background.
struct PageLabel {
  std::u16string_view name;
  Long left = 0;
  Long top = 0;
  Long width = 0;
  Long height = 0;
  std::u16string_view fontName;
  float fontSize = 0;
  bool bold = false;
  bool underline = false;
  std::u16string_view caption;
};

struct PropertyPageDesign {
  std::u16string_view name;
  std::u16string_view caption;
  Long width = 0;  // twips
  Long height = 0;
  std::array<PageLabel, 3> labels;
};

// The control's only property page: who made it, and a caution. It has no code.
const PropertyPageDesign& AboutBoxPage();

// ---- the control's own form ---------------------------------------------------------------

// The elements of the control's own surface (twips). picTest holds the background picture and
// lends it its DC; Image1 is the design-time picture, which no code uses.
struct UserControlFormDesign {
  Long width = 4200;
  Long height = 2025;
  struct PictureBox {
    std::u16string_view name = u"picTest";
    Long left = 720, top = 120, width = 1380, height = 1500;
    bool visible = false, autoRedraw = true, autoSize = true;
  } picTest;
  struct Image {
    std::u16string_view name = u"Image1";
    Long left = 60, top = 60, width = 510, height = 510;
    Long borderStyle = 1;  // single line
    Long pictureResource = kDesignBitmapId;
  } image1;
  std::u16string_view propertyPages = u"AboutBox";
};
inline constexpr UserControlFormDesign kUserControlForm{};

// ---- the container events -----------------------------------------------------------------

class Lifecycle {
 public:
  Lifecycle(const std::shared_ptr<ole::IControlSite>& site, ControlState& state, ItemModel& model,
            RenderState& render, MenuMetrics& metrics, Appearance& appearance,
            MenuMessageHandler& messages, FormMenuCapture& formMenus, MDIMenuStore& mdiMenus)
      : site_(site),
        state_(state),
        model_(model),
        render_(render),
        metrics_(metrics),
        appearance_(appearance),
        messages_(messages),
        formMenus_(formMenus),
        mdiMenus_(mdiMenus) {}
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // The first event of every instance (the facade's construction): default heights, the
  // system-menu ID counter, a fresh metrics object.
  void UserControl_Initialize();
  // A new instance without saved properties: the appearance defaults and nothing else; it
  // stays without owner, memory DC or attach.
  void UserControl_InitProperties();
  // A saved instance: its appearance, then at run time the owner (the parent form's hwnd,
  // late-bound: a parent without one raises 438 and nothing after that is done), the memory
  // DC, the metrics, the checked pattern and the attach to the owner's messages; at design time
  // the design picture. Without a site, or at run time without a parent form, only the
  // appearance is read.
  void UserControl_ReadProperties(ole::IPropertyBag& bag);
  void UserControl_WriteProperties(ole::IPropertyBag& bag) const;
  // The run-time part of loading: the owner, the memory DC, the metrics, the checked pattern
  // and the attach, as a loaded instance gets them. Does nothing without a site, at design
  // time, or once the control has an owner. A container that creates the control new at run
  // time (or sites it only after loading) calls this so that it serves its form all the same.
  void StartAtRunTime();
  // Whatever size the container gives, the control is 40 x 40 pixels.
  void UserControl_Resize();
  // A raised 3-D frame with the 32 x 32 content of the memory DC inside: the design picture
  // at design time, nothing for a new instance (it has no memory DC).
  void UserControl_Paint();
  // Empties the table, gives the form the entries of its menu that the control took over,
  // destroys the popups the control made, detaches from the window it attached to (and the
  // MDI client), drops the saved MDI tables, and releases the memory DC, bitmaps and fonts.
  // Releases only what it holds, so it is safe in every state and a second call does nothing more.
  void UserControl_Terminate();

  // Design time: a memory DC holding the design picture. Needs the site.
  void LoadDesignBitmap();

  // The design picture and the bitmap the memory DC held before it (design time only).
  HBITMAP m_hDesignBitmap = 0;
  HGDIOBJ m_hOldBitmap = 0;

 private:
  const std::shared_ptr<ole::IControlSite>& site_;
  ControlState& state_;
  ItemModel& model_;
  RenderState& render_;
  MenuMetrics& metrics_;
  Appearance& appearance_;
  MenuMessageHandler& messages_;
  FormMenuCapture& formMenus_;
  MDIMenuStore& mdiMenus_;
};

}  // namespace qelvra
