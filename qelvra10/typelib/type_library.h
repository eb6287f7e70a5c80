// The published type library Qelvra10 1.0 as data: the control class and its two interfaces,
// the subclassing service's classes and interfaces, and the public enumerations, each with its
// fixed identity. Late-bound dispatch (vur_idav_dispatch.h), the IDL export (idl_export.h) and
// the registration entry points (server.h) all read this one description.
//
// Members are listed as a type library lists its functions: a property with a get and a let
// is two entries sharing one dispatch identifier, and a let or set entry carries the new value
// as its last parameter.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "qelvra10/platform/types.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/resources/identity.h"

namespace qelvra::typelib {

// ---- dispatch identifiers of _VurIdav ------------------------------------------------------
// Item table and keys.
inline constexpr Long dispidMenuExists = 0x6803001F;
inline constexpr Long dispidMenuIndex = 0x6803001E;
inline constexpr Long dispidMenuKey = 0x6803001D;
inline constexpr Long dispidMenuTag = 0x6803001C;
inline constexpr Long dispidMenuDefault = 0x6803001B;
inline constexpr Long dispidIDForIndex = 0x68030005;
inline constexpr Long dispidCount = 0x68030004;
// Adding, inserting, replacing, removing.
inline constexpr Long dispidAddItem = 0x6003004A;
inline constexpr Long dispidInsertItem = 0x6003004C;
inline constexpr Long dispidEnsureMenuSeparators = 0x6003004E;
inline constexpr Long dispidReplaceItem = 0x6003004B;
inline constexpr Long dispidRemoveItem = 0x6003003B;
inline constexpr Long dispidClearSubMenusOfItem = 0x6003003A;
inline constexpr Long dispidClear = 0x60030053;
// Item state.
inline constexpr Long dispidCaption = 0x68030016;
inline constexpr Long dispidEnabled = 0x68030015;
inline constexpr Long dispidChecked = 0x68030014;
inline constexpr Long dispidHelpText = 0x68030013;
inline constexpr Long dispidItemIcon = 0x68030012;
inline constexpr Long dispidItemData = 0x68030011;
inline constexpr Long dispidhPopupMenu = 0x68030010;
// Hierarchy.
inline constexpr Long dispidPositionInMenu = 0x6803000F;
inline constexpr Long dispidNextSibling = 0x6803000E;
inline constexpr Long dispidSiblingCount = 0x6803000D;
inline constexpr Long dispidHasChildren = 0x6803000C;
inline constexpr Long dispidFirstChild = 0x6803000B;
inline constexpr Long dispidParent = 0x6803000A;
inline constexpr Long dispidUltimateParent = 0x68030009;
inline constexpr Long dispidIndexForMenuHierarchyParamArray = 0x68030008;
inline constexpr Long dispidIndexForMenuHierarchy = 0x68030007;
inline constexpr Long dispidGetHierarchyForIndexPosition = 0x60030035;
inline constexpr Long dispidHierarchyPath = 0x68030006;
// Popup menus.
inline constexpr Long dispidShowPopupMenu = 0x6003002B;
inline constexpr Long dispidMenuItemsPerScreen = 0x68030003;
// System menu and version.
inline constexpr Long dispidSystemMenuCaption = 0x68030019;
inline constexpr Long dispidSystemMenuCount = 0x68030018;
inline constexpr Long dispidSystemMenuRemoveItem = 0x60030030;
inline constexpr Long dispidSystemMenuAppendItem = 0x60030031;
inline constexpr Long dispidSystemMenuRestore = 0x60030032;
inline constexpr Long dispidGetVersion = 0x6003002D;
// Form menus.
inline constexpr Long dispidSubClassMenu = 0x60030056;
inline constexpr Long dispidUnsubclassMenu = 0x60030059;
inline constexpr Long dispidCheckForNewItems = 0x60030057;
// Image list and background picture.
inline constexpr Long dispidImageList = 0x68030017;
inline constexpr Long dispidBackgroundPicture = 0x68030021;
inline constexpr Long dispidClearBackgroundPicture = 0x6003002C;
// Appearance.
inline constexpr Long dispidHighlightStyle = 0x6803002A;
inline constexpr Long dispidColorMode = 0x6803002B;
inline constexpr Long dispidShadowXPHighlight = 0x68030029;
inline constexpr Long dispidShadowXPHighlightTopMenu = 0x68030028;
inline constexpr Long dispidHighlightColor = 0x68030027;
inline constexpr Long dispidLineColor = 0x68030026;
inline constexpr Long dispidShadowColor = 0x68030025;
inline constexpr Long dispidForeColor = 0x68030024;
inline constexpr Long dispidHighlightForeColor = 0x68030023;
inline constexpr Long dispidBorderColor = 0x68030022;
inline constexpr Long dispidHighlightCheckedItems = 0x68030020;
inline constexpr Long dispidTickIconIndex = 0x6803001A;
// Lifecycle.
inline constexpr Long dispidFormHandle = 0x68030000;
// Added after the first release, after every other member, so no slot of the interface moves.
inline constexpr Long dispidAddImageList = 0x6003005A;

// What GetIDsOfNames answers for a name the interface does not have.
inline constexpr Long DISPID_UNKNOWN = -1;

// ---- the description -----------------------------------------------------------------------
enum class TypeKind {
  Void,
  Boolean,
  Integer,
  Long,
  // A message parameter or result: a Long in the 32-bit library, pointer-sized (LONG_PTR) in
  // the 64-bit one, where lParam carries structure addresses. Same identifiers in both.
  LongPtr,
  Single,
  String,
  Variant,
  Object,     // any object (IDispatch)
  Picture,    // the host's picture object
  OleColor,   // a Long holding an RGB value or a system colour
  LongArray,  // a one-dimensional array of Long
  Enum,       // a Long of the named enumeration
  Interface,  // an object of the named interface of this library
};

struct TypeRef {
  TypeKind kind = TypeKind::Void;
  std::u16string_view name;  // for Enum and Interface: the published name
};

struct Param {
  std::u16string_view name;
  TypeRef type;
  bool byRef = false;
  bool optional = false;
  // The value an optional argument takes when left out; none for an optional Variant that
  // the member tells apart from a given one (it arrives as a missing Variant).
  std::optional<ole::Variant> defaultValue;
  // Takes any number of further arguments, each a Variant.
  bool paramArray = false;
};

enum class InvokeKind { Method, PropertyGet, PropertyLet, PropertySet };

// An automation error a member raises to its caller: the number the host sees, and the
// library's own description (empty: the host's standard text of the number).
struct RaisedError {
  Long number = 0;
  std::u16string_view description;
};

struct Function {
  std::u16string_view name;
  Long dispid = 0;
  InvokeKind kind = InvokeKind::Method;
  std::vector<Param> params;  // a let or set ends with the new value
  TypeRef result;             // Void for none
  std::u16string_view helpString;
  // Besides what any call may meet (438 for a name the interface lacks, 449 and 450 for
  // missing or surplus arguments, 6 and 13 from converting an argument).
  std::vector<RaisedError> errors;
};

struct Interface {
  std::u16string_view name;
  std::u16string_view guid;
  // A pure dispatch interface (events): its members are reached only through Invoke.
  bool dispinterface = false;
  bool hidden = false;
  std::vector<Function> functions;
  std::u16string_view helpString;
};

struct EnumMember {
  std::u16string_view name;
  Long value = 0;
};

struct Enumeration {
  std::u16string_view name;
  std::u16string_view guid;
  std::vector<EnumMember> members;
  std::u16string_view helpString;
};

struct ImplementedInterface {
  std::u16string_view name;
  bool isDefault = false;
  bool isSource = false;
};

struct CoClass {
  std::u16string_view name;
  std::u16string_view guid;
  bool control = false;       // an ActiveX control
  bool appObject = false;     // a global class: its members are used without an object
  bool noncreatable = false;  // hosts cannot create it
  std::vector<ImplementedInterface> interfaces;
  std::u16string_view helpString;
};

struct TypeLibrary {
  std::u16string_view name;
  std::u16string_view guid;
  Long major = 0;
  Long minor = 0;
  std::vector<Enumeration> enumerations;
  std::vector<Interface> interfaces;
  std::vector<CoClass> coclasses;
};

// The one description, built on first use.
const TypeLibrary& Library();

const Interface* FindInterface(std::u16string_view name);
const Enumeration* FindEnumeration(std::u16string_view name);
const CoClass* FindCoClass(std::u16string_view name);

// The interface names the C++ code uses for the two interfaces of the control.
inline constexpr std::u16string_view kVurIdavInterface = u"_VurIdav";
inline constexpr std::u16string_view kVurIdavEventsInterface = u"__VurIdav";

// GetIDsOfNames: the dispatch identifier of the member, names compared without regard to case
// (as automation compares them); DISPID_UNKNOWN when there is none.
Long DispIdOfName(const Interface& iface, std::u16string_view name);
// The member's published name; empty when no member has the identifier.
std::u16string_view NameOfDispId(const Interface& iface, Long dispid);
// The entry of that identifier and kind; null when there is none.
const Function* FindFunction(const Interface& iface, Long dispid, InvokeKind kind);

}  // namespace qelvra::typelib
