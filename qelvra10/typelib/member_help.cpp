/*
 * Adds help texts and the lists of errors a member can raise to a type library whose interfaces
 * are already described. AddMemberHelp picks a member table by interface name and passes it to
 * Apply, which copies each row into the functions of that name; ApplyTypeHelp does the same for
 * interfaces, classes and enumerations from one shared table. Matching is by exact name, and a row
 * or member without a counterpart is passed over in silence, so renaming a member in the library
 * means renaming its row here. The tables are constant; only the given library is changed.
 */
#include "qelvra10/typelib/member_help.h"

#include <initializer_list>

#include "qelvra10/model/item_model.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/subclass_registry.h"

namespace qelvra::typelib {
namespace {

// Named errors shared by the rows below. Giving only the number leaves the description at its
// default; the errors that have a text of their own pass both fields.
constexpr RaisedError kNoRow{ole::kErrSubscriptOutOfRange};
constexpr RaisedError kDuplicateKey{ole::kErrKeyAlreadyAssociated};
constexpr RaisedError kOverflow{ole::kErrOverflow};
constexpr RaisedError kTypeMismatch{ole::kErrTypeMismatch};
constexpr RaisedError kObjectRequired{ole::kErrObjectRequired};
constexpr RaisedError kObjectNotSet{ole::kErrObjectVariableNotSet};
constexpr RaisedError kTableLocked{kErrTableLocked, kTableLockedDescription};
// Takes number and description from the subclassing registry by one code, so the two cannot drift
// apart. It is constexpr, and both functions it calls must stay so, because the constants below
// are evaluated at compile time.
constexpr RaisedError Registry(Long code) {
  return {SubclassErrorNumber(code), SubclassErrorDescription(code)};
}
// These five serve both SubClassMenu and AttachMessage. The two rows differ only in the first
// error: SubClassMenu lists kObjectRequired, AttachMessage kObjectNotSet.
constexpr RaisedError kInvalidWindow = Registry(kErrInvalidWindow);
constexpr RaisedError kExternalWindow = Registry(kErrCantModifyExternalWindow);
constexpr RaisedError kAlreadyHandled = Registry(kErrMessageAlreadyHandled);
constexpr RaisedError kCantSubclass = Registry(kErrCantSubclassWindow);
constexpr RaisedError kOutOfProperties = Registry(kErrOutOfWindowProperties);

// One row of a member table. The name and help are views that own no text, so rows must be built
// from string literals or other storage that lasts as long as the table.
struct MemberHelp {
  std::u16string_view name;  // every entry of the name (a property's get and let)
  std::u16string_view help;  // empty: the entry keeps its own
  // An initializer_list only refers to its elements. They live as long as the row here because the
  // rows are initialized in place inside namespace-scope arrays; a row copied out of a temporary
  // would be left pointing at dead elements.
  std::initializer_list<RaisedError> errors;
};

// clang-format off
const MemberHelp kVurIdavHelp[] = {
    {u"MenuExists", u"True when vKey names an item (an index 1 to Count, or a key).", {kOverflow}},
    {u"MenuIndex", u"The index of the item vKey names: the index itself, or the first row whose key equals vKey exactly.", {kNoRow, kOverflow}},
    {u"MenuKey", u"The key of the item at lIndex. A key of spaces only becomes an empty key; another item's key is refused.", {kNoRow, kDuplicateKey}},
    {u"MenuTag", u"A text of the host's own kept with the item.", {kNoRow}},
    {u"MenuDefault", u"Whether the item is its menu's default entry (drawn in bold).", {kNoRow}},
    {u"IDForIndex", u"The command ID the platform reports for the item's entry (the submenu's handle once the item has children).", {kNoRow}},
    {u"Count", u"The number of items in the table.", {kOverflow}},
    {u"AddItem", u"Adds an item at the end of the menu of lParentIndex (0: the menu bar) and returns its index. The caption may carry an & mnemonic and a shortcut after a tab; '-' makes a separator.", {kDuplicateKey, kNoRow, kTableLocked}},
    {u"InsertItem", u"Inserts an item before the item vKeyBefore, in the same menu, and returns its index.", {kDuplicateKey, kNoRow, kTableLocked}},
    {u"EnsureMenuSeparators", u"Makes every separator of the menu hMenu owner-drawn, so that it is drawn in the control's style.", {}},
    {u"ReplaceItem", u"Changes the given parts of the item vKey and rebuilds its entry; arguments left out keep their values. Returns 0.", {kNoRow}},
    {u"RemoveItem", u"Removes the item vKey and everything below it; later items move up.", {kNoRow, kTableLocked}},
    {u"ClearSubMenusOfItem", u"Removes every item below the item vKey and returns the item's index afterwards.", {kNoRow, kTableLocked}},
    {u"Clear", u"Removes every item. Command IDs handed out later continue above the last one.", {kTableLocked}},
    {u"Caption", u"The item's caption with its mnemonic and shortcut text.", {kNoRow}},
    {u"Enabled", u"Whether the item can be chosen; False when its entry is grayed or disabled.", {kNoRow}},
    {u"Checked", u"Whether the item is checked: a tick, the TickIconIndex image, or in the XP style a framed box.", {kNoRow}},
    {u"HelpText", u"A text of the host's own for the item, for a status bar while it is highlighted.", {kNoRow}},
    {u"ItemIcon", u"The image-list index of the item's icon; -1 for none.", {kNoRow}},
    {u"ItemData", u"A number of the host's own kept with the item.", {kNoRow}},
    {u"hPopupMenu", u"The handle of the item's submenu; 0 when it has none.", {kNoRow}},
    {u"PositionInMenu", u"The item's 1-based place in its own menu.", {kNoRow}},
    {u"NextSibling", u"The index of the next item in the same menu; 0 after the last.", {kNoRow}},
    {u"SiblingCount", u"The number of items sharing the item's parent, the item included.", {kNoRow}},
    {u"HasChildren", u"True when the item has a submenu of items.", {kNoRow}},
    {u"FirstChild", u"The index of the first item of the item's submenu; 0 when it has none.", {kNoRow}},
    {u"Parent", u"The index of the item whose submenu holds the item; 0 on the menu bar.", {kNoRow}},
    {u"UltimateParent", u"The index of the menu-bar item above the item (the item itself on the menu bar).", {kNoRow}},
    {u"IndexForMenuHierarchyParamArray", u"The index of the item at the given 1-based positions, from the menu bar down; 0 when there is none.", {kTypeMismatch}},
    {u"IndexForMenuHierarchy", u"The index of the item at the 1-based positions of the array, from the menu bar down; 0 when there is none.", {}},
    {u"GetHierarchyForIndexPosition", u"Fills lHierarchy with the item's 1-based positions, from the menu bar down.", {kNoRow}},
    {u"HierarchyPath", u"The captions from level lStartLevel down to the item, joined by sSeparator.", {kNoRow}},
    {u"ShowPopupMenu", u"Shows the submenu of vKeyParent as a popup at (x, y) in objTo's scale, raises Click for the choice and returns the chosen index (0 when dismissed).", {kNoRow}},
    {u"MenuItemsPerScreen", u"How many standard items fit in one column of the screen.", {}},
    {u"SystemMenuCaption", u"The text of the window menu's entry at lPosition (1-based); empty outside the menu.", {}},
    {u"SystemMenuCount", u"The number of entries of the form's window menu.", {}},
    {u"SystemMenuRemoveItem", u"Removes the window menu's entry at lPosition (1-based).", {}},
    {u"SystemMenuAppendItem", u"Appends an entry ('-' for a separator) to the window menu and returns its command ID for SystemMenuClick; 0 when refused.", {}},
    {u"SystemMenuRestore", u"Gives the form back the platform's own window menu.", {}},
    {u"GetVersion", u"Reports the library's version numbers.", {}},
    {u"SubClassMenu", u"Takes over the form's designed menu: every entry becomes an owner-drawn item keyed by its menu control's name. With bLeaveTopLevelMenus the menu-bar entries stay the form's.", {kObjectRequired, kInvalidWindow, kExternalWindow, kAlreadyHandled, kOutOfProperties, kCantSubclass}},
    {u"UnsubclassMenu", u"Gives the form's menu back as it was designed.", {}},
    {u"CheckForNewItems", u"Takes over the form's menu entries that appeared since SubClassMenu, asking RequestNewMenuDetails for each.", {kTableLocked}},
    {u"ImageList", u"Write-only: the image list (an ImageList control, or a Long handle) whose images are the items' icons.", {}},
    {u"BackgroundPicture", u"A picture tiled behind the items of popup menus.", {}},
    {u"ClearBackgroundPicture", u"Removes the background picture.", {}},
    {u"HighlightStyle", u"How the highlighted item is drawn: a bar, a button edge, the XP style's framed box (in which a checked item without an icon shows a framed box and no tick), or the native look of today's menus.", {}},
    {u"ColorMode", u"Light or dark menus in the native highlight style: 0 follows the user's app mode (the default), 1 light, 2 dark.", {}},
    {u"ShadowXPHighlight", u"Whether the XP highlight of popup items casts a shadow.", {}},
    {u"ShadowXPHighlightTopMenu", u"Whether the XP highlight of menu-bar items casts a shadow.", {}},
    {u"HighlightColor", u"The inside of the XP highlight and of the XP checked box.", {}},
    {u"LineColor", u"The separator line in the XP style.", {}},
    {u"ShadowColor", u"The shadow of the XP highlight.", {}},
    {u"ForeColor", u"The text of enabled items.", {}},
    {u"HighlightForeColor", u"The text of the highlighted item (standard and XP styles).", {}},
    {u"BorderColor", u"The frame of the XP highlight and of the XP checked box.", {}},
    {u"HighlightCheckedItems", u"Whether a dithered pattern lies behind the tick of checked items that are not highlighted.", {}},
    {u"TickIconIndex", u"The image-list index drawn as the tick of checked items without an icon.", {}},
    {u"FormHandle", u"The window the control draws for: its parent form's, taken at load. Setting it attaches to no window's messages.", {}},
    {u"AddImageList", u"Gives the same icons as ImageList at another size (an ImageList control, or a Long handle), for menus shown at a higher scale: the list closest to the icon size there without going over is drawn. Nothing, 0 or Empty forgets the lists added.", {}},
};

// No event row lists errors, so Apply leaves each event named here with an empty error list. The
// argument names in the texts, such as ItemNumber, match the parameters of the event methods and
// should be changed with them.
const MemberHelp kEventHelp[] = {
    {u"Click", u"The user chose the item ItemNumber.", {}},
    {u"SystemMenuClick", u"The user chose the window-menu entry whose command is ItemNumber (after the form carried it out).", {}},
    {u"ItemHighlight", u"The item ItemNumber is highlighted. Setting bEnabled to False marks the item disabled; the item table cannot gain or lose items while this runs.", {}},
    {u"SystemMenuItemHighlight", u"The window-menu entry whose command is ItemNumber is highlighted.", {}},
    {u"MenuExit", u"The highlight left every item, or the menu closed.", {}},
    {u"InitPopupMenu", u"The submenu of the item ParentItemNumber is about to open.", {}},
    {u"WinIniChange", u"The system settings changed; the entries have been measured again.", {}},
    {u"NewMDIMenu", u"The MDI frame shows another menu; the control now serves its items.", {}},
    {u"RequestNewMenuDetails", u"CheckForNewItems found a new entry: change its caption, key, icon, item data, help text and tag as it should be taken over.", {}},
};

// GSubclass and ISubclass carry their published help strings already.
const MemberHelp kGSubclassHelp[] = {
    {u"AttachMessage", {}, {kObjectNotSet, kInvalidWindow, kExternalWindow, kAlreadyHandled, kOutOfProperties, kCantSubclass}},
};
// clang-format on

void Apply(Interface& iface, std::span<const MemberHelp> table) {
  for (const MemberHelp& m : table) {
    // The search goes on after a match, because a property has one function for each way of access
    // under the same name. With a getter and a setter called Caption, both receive the same text
    // and the same single error, kNoRow.
    for (Function& f : iface.functions) {
      if (f.name != m.name) continue;
      // An empty help keeps the published string already there. The AttachMessage row uses this:
      // its text stays and only its errors change.
      if (!m.help.empty()) f.helpString = m.help;
      // Unlike the help, the errors are replaced for every row, so a row with {} clears whatever
      // list the function had. assign copies the elements, so the function does not depend on the
      // row's list.
      f.errors.assign(m.errors.begin(), m.errors.end());
    }
  }
}

struct TypeHelp {
  std::u16string_view name;
  std::u16string_view help;
};

// One table serves three kinds of type, so a name must stand for one thing across all of them. The
// leading underscores are what tell _VurIdav, the interface, from __VurIdav, the events, and
// VurIdav, the class.
const TypeHelp kTypeHelp[] = {
    {u"_VurIdav", u"The owner-drawn menus of one form."},
    {u"__VurIdav", u"The events of VurIdav."},
    {u"_GSubclass", u"Attaches clients to chosen messages of chosen windows."},
    {u"_ISubclass", u"A client of the subclassing service, implemented by the host."},
    {u"VurIdav", u"Owner-drawn menus for a form: a keyed item table, four highlight styles."},
    {u"GSubclass", u"The subclassing service; its members are used without an object."},
    {u"ISubclass", u"Implement this interface to receive the messages you attach."},
    {u"EMsgResponse", u"How an ISubclass client wants the current message handled."},
    {u"CSPHighlightStyleConstants",
     u"Highlight styles; in cspHighlightXP a checked item without an icon shows a framed box "
     u"and no tick; cspHighlightNative draws with the menu visual style when one is active, "
     u"else flat in the system colours."},
    {u"CSPShowPopupMenuConstants", u"Alignment and animation flags for ShowPopupMenu."},
    {u"CSPPMENUSysCommandConstants", u"The commands of the window menu."},
};

// Works on any element type with name and helpString fields; AddMemberHelp uses it for interfaces,
// classes and enumerations. A type whose name has no row keeps the help it had.
template <typename T>
void ApplyTypeHelp(std::vector<T>& types) {
  for (T& t : types) {
    for (const TypeHelp& h : kTypeHelp) {
      // There is no test for an empty text here, in contrast to Apply: a row with empty help would
      // erase the type's string, so each row must carry one.
      if (h.name == t.name) t.helpString = h.help;
    }
  }
}

}  // namespace

// Call this once the library's interfaces, classes and enumerations are filled in, since it only
// changes entries that are already there and adds none. It assigns instead of appending, so a
// second run over the same library gives the same result.
void AddMemberHelp(TypeLibrary& lib) {
  for (Interface& iface : lib.interfaces) {
    // The three tests name different interfaces, so each one gets at most one table. An interface
    // named in none of them, such as _ISubclass, gets no member rows, and its functions keep their
    // own help and errors.
    if (iface.name == kVurIdavInterface) Apply(iface, kVurIdavHelp);
    if (iface.name == kVurIdavEventsInterface) Apply(iface, kEventHelp);
    if (iface.name == u"_GSubclass") Apply(iface, kGSubclassHelp);
  }
  ApplyTypeHelp(lib.interfaces);
  ApplyTypeHelp(lib.coclasses);
  ApplyTypeHelp(lib.enumerations);
}

}  // namespace qelvra::typelib
