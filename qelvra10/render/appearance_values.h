// The appearance values the painter reads: the highlight style, the six colours, the two shadow
// switches, the checked-items switch, the tick icon index and the colour mode.
//
// Plain stored data. The control's appearance properties (with their defaults, notifications
// and persistence) hold one of these; drawing only reads it, so render/ needs nothing of the
// control. Colours are the raw Long the host gave (0x00BBGGRR), handed to the platform as they
// are; a style outside the enumeration is kept as given, and the painter compares it with the
// four known values only.
#pragma once

#include "qelvra10/platform/types.h"

namespace qelvra {

enum CSPHighlightStyleConstants : Long {
  cspHighlightStandard = 0,
  cspHighlightButton = 1,
  cspHighlightXP = 2,
  // The look of the platform's own menus of today: drawn with the menu visual style when one
  // is active, else flat in the system colours; dark by ColorMode.
  cspHighlightNative = 3,
};

// Light or dark drawing of the native style; the other styles are not affected.
enum CSPColorModeConstants : Long {
  cspColorModeSystem = 0,  // the user's app mode (light unless the user chose dark)
  cspColorModeLight = 1,
  cspColorModeDark = 2,
};

struct AppearanceValues {
  // Before the control's InitProperties or ReadProperties everything is 0 / False.
  CSPHighlightStyleConstants m_eHighlightStyle = cspHighlightStandard;
  bool m_bShadowXPHighlight = false;         // shadow under XP highlights in popups
  bool m_bShadowXPHighlightTopMenu = false;  // shadow under XP highlights on the menu bar
  Long m_lHighlightColor = 0;                // inside of the XP highlight and checked box
  Long m_lLineColor = 0;                     // disabled separator line, XP style
  Long m_lShadowColor = 0;                   // XP highlight shadow
  Long m_lForeColor = 0;                     // text of enabled items
  Long m_lHighlightForeColor = 0;            // text of selected items
  Long m_lBorderColor = 0;                   // frame of the XP highlight and checked box
  bool m_bHighlightCheckedItems = false;     // dithered pattern behind ticks
  Long m_lTickIconIndex = 0;                 // image drawn as the tick of checked items
  CSPColorModeConstants m_eColorMode = cspColorModeSystem;  // light or dark, native style
};

}  // namespace qelvra
