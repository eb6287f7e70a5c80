#include "qelvra10/typelib/type_library.h"

#include <unordered_map>

#include "qelvra10/control/appearance.h"
#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/query/popup_menu.h"
#include "qelvra10/query/system_menu.h"
#include "qelvra10/subclass/msg_response.h"
#include "qelvra10/subclass/subclass_typeinfo.h"
#include "qelvra10/typelib/guids.h"
#include "qelvra10/typelib/member_help.h"

namespace qelvra::typelib {
namespace {

using K = InvokeKind;

constexpr TypeRef kVoid{TypeKind::Void};
constexpr TypeRef kBoolean{TypeKind::Boolean};
constexpr TypeRef kInteger{TypeKind::Integer};
constexpr TypeRef kLong{TypeKind::Long};
constexpr TypeRef kSingle{TypeKind::Single};
constexpr TypeRef kString{TypeKind::String};
constexpr TypeRef kVariant{TypeKind::Variant};
constexpr TypeRef kObject{TypeKind::Object};
constexpr TypeRef kPicture{TypeKind::Picture};
constexpr TypeRef kOleColor{TypeKind::OleColor};
constexpr TypeRef kLongArray{TypeKind::LongArray};
constexpr TypeRef Enum(std::u16string_view name) {
  return {TypeKind::Enum, name};
}
constexpr TypeRef Iface(std::u16string_view name) {
  return {TypeKind::Interface, name};
}

Param In(std::u16string_view name, TypeRef type) {
  return {.name = name, .type = type};
}
Param Ref(std::u16string_view name, TypeRef type) {
  return {.name = name, .type = type, .byRef = true};
}
Param Opt(std::u16string_view name, TypeRef type, ole::Variant def) {
  return {.name = name, .type = type, .optional = true, .defaultValue = std::move(def)};
}
// Optional and without default: the member sees a missing Variant.
Param OptMissing(std::u16string_view name) {
  return {.name = name, .type = kVariant, .optional = true};
}

const Param kvKey = In(u"vKey", kVariant);

// A read/write property: the get and the let entries, the let's new value last.
void GetLet(std::vector<Function>& out, std::u16string_view name, Long dispid,
            std::vector<Param> params, TypeRef type, std::u16string_view letName) {
  out.push_back({name, dispid, K::PropertyGet, params, type, {}});
  params.push_back(In(letName, type));
  out.push_back({name, dispid, K::PropertyLet, std::move(params), kVoid, {}});
}

std::vector<Function> VurIdavFunctions() {
  std::vector<Function> f;
  // Item table and keys.
  f.push_back({u"MenuExists", dispidMenuExists, K::PropertyGet, {kvKey}, kBoolean});
  f.push_back({u"MenuIndex", dispidMenuIndex, K::PropertyGet, {kvKey}, kLong});
  GetLet(f, u"MenuKey", dispidMenuKey, {In(u"lIndex", kLong)}, kString, u"sKey");
  GetLet(f, u"MenuTag", dispidMenuTag, {kvKey}, kString, u"sTag");
  GetLet(f, u"MenuDefault", dispidMenuDefault, {kvKey}, kBoolean, u"bDefault");
  f.push_back({u"IDForIndex", dispidIDForIndex, K::PropertyGet, {kvKey}, kLong});
  f.push_back({u"Count", dispidCount, K::PropertyGet, {}, kInteger});
  // Adding and inserting.
  f.push_back({u"AddItem",
               dispidAddItem,
               K::Method,
               {In(u"sCaption", kString), Opt(u"sKey", kString, u""),
                Opt(u"sHelptext", kString, u""), Opt(u"lItemData", kLong, Long{0}),
                Opt(u"lParentIndex", kLong, Long{0}), Opt(u"lIconIndex", kLong, Long{-1}),
                Opt(u"bChecked", kBoolean, false), Opt(u"bEnabled", kBoolean, true)},
               kLong});
  f.push_back({u"InsertItem",
               dispidInsertItem,
               K::Method,
               {In(u"sCaption", kString), In(u"vKeyBefore", kVariant), Opt(u"sKey", kString, u""),
                Opt(u"sHelptext", kString, u""), Opt(u"lItemData", kLong, Long{0}),
                Opt(u"lIconIndex", kLong, Long{-1}), Opt(u"bChecked", kBoolean, false),
                Opt(u"bEnabled", kBoolean, true)},
               kLong});
  f.push_back({u"EnsureMenuSeparators",
               dispidEnsureMenuSeparators,
               K::Method,
               {In(u"hMenu", kLong)},
               kVoid});
  // Replacing and removing.
  f.push_back({u"ReplaceItem",
               dispidReplaceItem,
               K::Method,
               {kvKey, OptMissing(u"sCaption"), OptMissing(u"sHelptext"), OptMissing(u"lItemData"),
                OptMissing(u"lIconIndex"), OptMissing(u"bChecked"), OptMissing(u"bEnabled")},
               kLong});
  f.push_back({u"RemoveItem", dispidRemoveItem, K::Method, {kvKey}, kVoid});
  f.push_back({u"ClearSubMenusOfItem", dispidClearSubMenusOfItem, K::Method, {kvKey}, kLong});
  f.push_back({u"Clear", dispidClear, K::Method, {}, kVoid});
  // Item state.
  GetLet(f, u"Caption", dispidCaption, {kvKey}, kString, u"sCaption");
  GetLet(f, u"Enabled", dispidEnabled, {kvKey}, kBoolean, u"bEnabled");
  GetLet(f, u"Checked", dispidChecked, {kvKey}, kBoolean, u"bChecked");
  GetLet(f, u"HelpText", dispidHelpText, {kvKey}, kString, u"sHelpText");
  GetLet(f, u"ItemIcon", dispidItemIcon, {kvKey}, kLong, u"lIconIndex");
  GetLet(f, u"ItemData", dispidItemData, {kvKey}, kLong, u"lItemData");
  f.push_back({u"hPopupMenu", dispidhPopupMenu, K::PropertyGet, {kvKey}, kLong});
  // Hierarchy.
  f.push_back({u"PositionInMenu", dispidPositionInMenu, K::PropertyGet, {kvKey}, kLong});
  f.push_back({u"NextSibling", dispidNextSibling, K::PropertyGet, {kvKey}, kLong});
  f.push_back({u"SiblingCount", dispidSiblingCount, K::PropertyGet, {kvKey}, kLong});
  f.push_back({u"HasChildren", dispidHasChildren, K::PropertyGet, {kvKey}, kVariant});
  f.push_back({u"FirstChild", dispidFirstChild, K::PropertyGet, {kvKey}, kLong});
  f.push_back({u"Parent", dispidParent, K::PropertyGet, {kvKey}, kLong});
  f.push_back({u"UltimateParent", dispidUltimateParent, K::PropertyGet, {kvKey}, kLong});
  f.push_back({u"IndexForMenuHierarchyParamArray",
               dispidIndexForMenuHierarchyParamArray,
               K::PropertyGet,
               {{.name = u"vHierarchy", .type = kVariant, .paramArray = true}},
               kLong});
  f.push_back({u"IndexForMenuHierarchy",
               dispidIndexForMenuHierarchy,
               K::PropertyGet,
               {Ref(u"lHierarchy", kLongArray)},
               kLong});
  f.push_back({u"GetHierarchyForIndexPosition",
               dispidGetHierarchyForIndexPosition,
               K::Method,
               {kvKey, Ref(u"lHierarchy", kLongArray)},
               kVoid});
  f.push_back({u"HierarchyPath",
               dispidHierarchyPath,
               K::PropertyGet,
               {kvKey, In(u"lStartLevel", kLong), In(u"sSeparator", kString)},
               kString});
  // Popup menus.
  f.push_back({u"ShowPopupMenu",
               dispidShowPopupMenu,
               K::Method,
               {Ref(u"objTo", kObject), In(u"vKeyParent", kVariant), In(u"x", kSingle),
                In(u"y", kSingle), Opt(u"eOptions", Enum(u"CSPShowPopupMenuConstants"), Long{0})},
               kLong});
  f.push_back({u"MenuItemsPerScreen", dispidMenuItemsPerScreen, K::PropertyGet, {}, kLong});
  // System menu and version.
  f.push_back({u"SystemMenuCaption",
               dispidSystemMenuCaption,
               K::PropertyGet,
               {In(u"lPosition", kLong)},
               kString});
  f.push_back({u"SystemMenuCount", dispidSystemMenuCount, K::PropertyGet, {}, kLong});
  f.push_back({u"SystemMenuRemoveItem",
               dispidSystemMenuRemoveItem,
               K::Method,
               {In(u"lPosition", kLong)},
               kVoid});
  f.push_back({u"SystemMenuAppendItem",
               dispidSystemMenuAppendItem,
               K::Method,
               {In(u"sCaption", kString)},
               kLong});
  f.push_back({u"SystemMenuRestore", dispidSystemMenuRestore, K::Method, {}, kVoid});
  f.push_back({u"GetVersion",
               dispidGetVersion,
               K::Method,
               {Ref(u"lMajor", kLong), Ref(u"lMinor", kLong), Ref(u"lRevision", kLong)},
               kVoid});
  // Form menus.
  f.push_back({u"SubClassMenu",
               dispidSubClassMenu,
               K::Method,
               {Opt(u"oForm", kObject, std::shared_ptr<ole::IDispatchObject>{}),
                Opt(u"bLeaveTopLevelMenus", kBoolean, false)},
               kVoid});
  f.push_back({u"UnsubclassMenu", dispidUnsubclassMenu, K::Method, {}, kVoid});
  f.push_back({u"CheckForNewItems", dispidCheckForNewItems, K::Method, {}, kVoid});
  // Image list and background picture.
  f.push_back(
      {u"ImageList", dispidImageList, K::PropertyLet, {Ref(u"vImageList", kVariant)}, kVoid});
  f.push_back({u"BackgroundPicture", dispidBackgroundPicture, K::PropertyGet, {}, kPicture});
  f.push_back({u"BackgroundPicture",
               dispidBackgroundPicture,
               K::PropertySet,
               {In(u"sPic", kPicture)},
               kVoid});
  f.push_back({u"ClearBackgroundPicture", dispidClearBackgroundPicture, K::Method, {}, kVoid});
  // Appearance.
  GetLet(f, u"HighlightStyle", dispidHighlightStyle, {}, Enum(u"CSPHighlightStyleConstants"),
         u"eStyle");
  GetLet(f, u"ShadowXPHighlight", dispidShadowXPHighlight, {}, kBoolean, u"eSHighlight");
  GetLet(f, u"ShadowXPHighlightTopMenu", dispidShadowXPHighlightTopMenu, {}, kBoolean,
         u"eSHighlightTop");
  GetLet(f, u"HighlightColor", dispidHighlightColor, {}, kOleColor, u"hColor");
  GetLet(f, u"LineColor", dispidLineColor, {}, kOleColor, u"lColor");
  GetLet(f, u"ShadowColor", dispidShadowColor, {}, kOleColor, u"sColor");
  GetLet(f, u"ForeColor", dispidForeColor, {}, kOleColor, u"fColor");
  GetLet(f, u"HighlightForeColor", dispidHighlightForeColor, {}, kOleColor, u"fHColor");
  GetLet(f, u"BorderColor", dispidBorderColor, {}, kOleColor, u"bColor");
  GetLet(f, u"HighlightCheckedItems", dispidHighlightCheckedItems, {}, kBoolean, u"bState");
  GetLet(f, u"TickIconIndex", dispidTickIconIndex, {}, kLong, u"lIconIndex");
  // Lifecycle.
  GetLet(f, u"FormHandle", dispidFormHandle, {}, kLong, u"lNewValue");
  // Added later, so last: the dual table's entries of the older members keep their places.
  // A Long, as the colour mode has no enumeration of its own in the library: 0 follows the
  // user's app mode, 1 light, 2 dark.
  GetLet(f, u"ColorMode", dispidColorMode, {}, kLong, u"eMode");
  // Icons at more sizes, for menus shown at another scale.
  f.push_back(
      {u"AddImageList", dispidAddImageList, K::Method, {Ref(u"vImageList", kVariant)}, kVoid});
  return f;
}

std::vector<Function> VurIdavEventFunctions() {
  const Param item = Ref(u"ItemNumber", kLong);
  const std::vector<Param> highlight = {item, Ref(u"bEnabled", kBoolean),
                                        Ref(u"bSeparator", kBoolean)};
  return {
      {u"Click", dispidClick, K::Method, {item}, kVoid},
      {u"SystemMenuClick", dispidSystemMenuClick, K::Method, {item}, kVoid},
      {u"ItemHighlight", dispidItemHighlight, K::Method, highlight, kVoid},
      {u"SystemMenuItemHighlight", dispidSystemMenuItemHighlight, K::Method, highlight, kVoid},
      {u"MenuExit", dispidMenuExit, K::Method, {}, kVoid},
      {u"InitPopupMenu", dispidInitPopupMenu, K::Method, {Ref(u"ParentItemNumber", kLong)}, kVoid},
      {u"WinIniChange", dispidWinIniChange, K::Method, {}, kVoid},
      {u"NewMDIMenu", dispidNewMDIMenu, K::Method, {}, kVoid},
      {u"RequestNewMenuDetails",
       dispidRequestNewMenuDetails,
       K::Method,
       {Ref(u"sCaption", kString), Ref(u"sKey", kString), Ref(u"iIcon", kLong),
        Ref(u"lItemData", kLong), Ref(u"sHelptext", kString), Ref(u"sTag", kString)},
       kVoid},
  };
}

// The subclassing service keeps its published members beside its code; turn them into
// entries of this description.
TypeRef SubclassType(std::u16string_view published) {
  if (published.empty()) return kVoid;
  if (published == u"Long") return kLong;
  if (published == u"LongPtr") return {TypeKind::LongPtr};
  if (published == u"EMsgResponse") return Enum(published);
  // Hosts see the client interface under its class's default interface.
  if (published == u"ISubclass") return Iface(u"_ISubclass");
  return Iface(published);
}

std::vector<Function> SubclassFunctions(std::span<const subclass_typeinfo::MemberInfo> members) {
  using MK = subclass_typeinfo::MemberKind;
  std::vector<Function> out;
  for (const auto& m : members) {
    std::vector<Param> params;
    for (const auto& p : m.params) {
      params.push_back({.name = p.name, .type = SubclassType(p.type), .byRef = p.byRef});
    }
    const TypeRef type = SubclassType(m.returnType);
    if (m.kind == MK::Method) {
      out.push_back({m.name, m.dispid, K::Method, std::move(params), type, m.helpString});
      continue;
    }
    out.push_back({m.name, m.dispid, K::PropertyGet, params, type, m.helpString});
    if (m.kind == MK::PropertyGetLet) {
      params.push_back(In(u"RHS", type));
      out.push_back({m.name, m.dispid, K::PropertyLet, std::move(params), kVoid, m.helpString});
    }
  }
  return out;
}

// The enumerations are declared beside the members that use them, with their published
// member lists; the library copies those lists as they stand.
template <typename List>
std::vector<EnumMember> Members(const List& list) {
  std::vector<EnumMember> out;
  for (const auto& m : list) out.push_back({m.name, m.value});
  return out;
}

TypeLibrary Build() {
  TypeLibrary lib;
  lib.name = kLibraryName;
  lib.guid = kLibId;
  lib.major = kTypeLibraryMajor;
  lib.minor = kTypeLibraryMinor;
  lib.enumerations = {
      {u"EMsgResponse", kGuidEMsgResponse, Members(subclass_typeinfo::kEMsgResponseMembers)},
      {u"CSPHighlightStyleConstants",
       kGuidCSPHighlightStyleConstants,
       {{u"cspHighlightStandard", cspHighlightStandard},
        {u"cspHighlightButton", cspHighlightButton},
        {u"cspHighlightXP", cspHighlightXP},
        {u"cspHighlightNative", cspHighlightNative}}},
      {u"CSPShowPopupMenuConstants", kGuidCSPShowPopupMenuConstants,
       Members(kCSPShowPopupMenuMembers)},
      {u"CSPPMENUSysCommandConstants", kGuidCSPPMENUSysCommandConstants,
       Members(kCSPPMENUSysCommandMembers)},
  };
  lib.interfaces = {
      {kVurIdavInterface, kIid_VurIdav, false, true, VurIdavFunctions()},
      {kVurIdavEventsInterface, kDiid__VurIdav, true, true, VurIdavEventFunctions()},
      {u"_GSubclass", kIid_GSubclass, false, true,
       SubclassFunctions(subclass_typeinfo::kGSubclassMembers)},
      {u"_ISubclass", kIid_ISubclass, false, true,
       SubclassFunctions(subclass_typeinfo::kISubclassMembers)},
  };
  lib.coclasses = {
      {.name = u"VurIdav",
       .guid = kClsidVurIdav,
       .control = true,
       .interfaces = {{kVurIdavInterface, true, false}, {kVurIdavEventsInterface, true, true}}},
      {.name = u"GSubclass",
       .guid = kClsidGSubclass,
       .appObject = true,
       .interfaces = {{u"_GSubclass", true, false}}},
      {.name = u"ISubclass",
       .guid = kClsidISubclass,
       .noncreatable = true,
       .interfaces = {{u"_ISubclass", true, false}}},
  };
  AddMemberHelp(lib);
  return lib;
}

}  // namespace

const TypeLibrary& Library() {
  static const TypeLibrary lib = Build();
  return lib;
}

const Interface* FindInterface(std::u16string_view name) {
  for (const auto& i : Library().interfaces) {
    if (i.name == name) return &i;
  }
  return nullptr;
}

const Enumeration* FindEnumeration(std::u16string_view name) {
  for (const auto& e : Library().enumerations) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const CoClass* FindCoClass(std::u16string_view name) {
  for (const auto& c : Library().coclasses) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

Long DispIdOfName(const Interface& iface, std::u16string_view name) {
  // Every late-bound call by name comes through here: fold the published names once. The
  // description never changes after it is built, so the table never goes stale.
  static std::unordered_map<const Interface*, std::unordered_map<std::u16string, Long>> tables;
  auto [it, added] = tables.try_emplace(&iface);
  if (added) {
    for (const auto& f : iface.functions) it->second.emplace(ole::FoldMemberName(f.name), f.dispid);
  }
  const auto found = it->second.find(ole::FoldMemberName(name));
  return found != it->second.end() ? found->second : DISPID_UNKNOWN;
}

std::u16string_view NameOfDispId(const Interface& iface, Long dispid) {
  for (const auto& f : iface.functions) {
    if (f.dispid == dispid) return f.name;
  }
  return {};
}

const Function* FindFunction(const Interface& iface, Long dispid, InvokeKind kind) {
  for (const auto& f : iface.functions) {
    if (f.dispid == dispid && f.kind == kind) return &f;
  }
  return nullptr;
}

}  // namespace qelvra::typelib
