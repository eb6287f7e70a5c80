#include "qelvra10/typelib/vur_idav_dispatch.h"

#include <algorithm>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/platform/automation_error.h"

namespace qelvra::typelib {
namespace {

using ole::CallType;
using ole::Variant;
using Args = std::span<Variant>;
using K = InvokeKind;
using Binder = Variant (*)(VurIdav&, Args);

// The converted arguments already hold the parameter's type; these read them back out.
Long L(const Variant& v) {
  return ole::CLng(v);
}
bool B(const Variant& v) {
  return ole::CBool(v);
}
std::u16string S(const Variant& v) {
  return ole::CStr(v);
}
float F(const Variant& v) {
  return ole::CSng(v);
}

struct Binding {
  Long dispid;
  InvokeKind kind;
  Binder call;
};

// One line per entry of _VurIdav that reaches the control. An entry the library lists but
// that has no line here raises kErrMemberNotServed (see UnboundMembers). Kept one line per
// entry, unformatted, so that each member the control gains is bound with one line.
// clang-format off
const Binding kBindings[] = {
    // Item table and keys.
    {dispidMenuExists, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.MenuExists(a[0])); }},
    {dispidMenuIndex, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.MenuIndex(a[0])); }},
    {dispidMenuKey, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.MenuKey(L(a[0]))); }},
    {dispidMenuKey, K::PropertyLet, [](VurIdav& c, Args a) { c.SetMenuKey(L(a[0]), S(a[1])); return Variant(); }},
    {dispidMenuTag, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.MenuTag(a[0])); }},
    {dispidMenuTag, K::PropertyLet, [](VurIdav& c, Args a) { c.SetMenuTag(a[0], S(a[1])); return Variant(); }},
    {dispidMenuDefault, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.MenuDefault(a[0])); }},
    {dispidMenuDefault, K::PropertyLet, [](VurIdav& c, Args a) { c.SetMenuDefault(a[0], B(a[1])); return Variant(); }},
    {dispidIDForIndex, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.IDForIndex(a[0])); }},
    {dispidCount, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.Count()); }},
    // Adding, inserting, replacing, removing.
    {dispidAddItem, K::Method, [](VurIdav& c, Args a) { return Variant(c.AddItem(S(a[0]), S(a[1]), S(a[2]), L(a[3]), L(a[4]), L(a[5]), B(a[6]), B(a[7]))); }},
    {dispidInsertItem, K::Method, [](VurIdav& c, Args a) { return Variant(c.InsertItem(S(a[0]), a[1], S(a[2]), S(a[3]), L(a[4]), L(a[5]), B(a[6]), B(a[7]))); }},
    {dispidEnsureMenuSeparators, K::Method, [](VurIdav& c, Args a) { c.EnsureMenuSeparators(L(a[0])); return Variant(); }},
    {dispidReplaceItem, K::Method, [](VurIdav& c, Args a) { return Variant(c.ReplaceItem(a[0], a[1], a[2], a[3], a[4], a[5], a[6])); }},
    {dispidRemoveItem, K::Method, [](VurIdav& c, Args a) { c.RemoveItem(a[0]); return Variant(); }},
    {dispidClearSubMenusOfItem, K::Method, [](VurIdav& c, Args a) { return Variant(c.ClearSubMenusOfItem(a[0])); }},
    {dispidClear, K::Method, [](VurIdav& c, Args) { c.Clear(); return Variant(); }},
    // Item state.
    {dispidCaption, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.Caption(a[0])); }},
    {dispidCaption, K::PropertyLet, [](VurIdav& c, Args a) { c.SetCaption(a[0], S(a[1])); return Variant(); }},
    {dispidEnabled, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.Enabled(a[0])); }},
    {dispidEnabled, K::PropertyLet, [](VurIdav& c, Args a) { c.SetEnabled(a[0], B(a[1])); return Variant(); }},
    {dispidChecked, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.Checked(a[0])); }},
    {dispidChecked, K::PropertyLet, [](VurIdav& c, Args a) { c.SetChecked(a[0], B(a[1])); return Variant(); }},
    {dispidHelpText, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.HelpText(a[0])); }},
    {dispidHelpText, K::PropertyLet, [](VurIdav& c, Args a) { c.SetHelpText(a[0], S(a[1])); return Variant(); }},
    {dispidItemIcon, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.ItemIcon(a[0])); }},
    {dispidItemIcon, K::PropertyLet, [](VurIdav& c, Args a) { c.SetItemIcon(a[0], L(a[1])); return Variant(); }},
    {dispidItemData, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.ItemData(a[0])); }},
    {dispidItemData, K::PropertyLet, [](VurIdav& c, Args a) { c.SetItemData(a[0], L(a[1])); return Variant(); }},
    {dispidhPopupMenu, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.hPopupMenu(a[0])); }},
    // Hierarchy.
    {dispidPositionInMenu, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.PositionInMenu(a[0])); }},
    {dispidNextSibling, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.NextSibling(a[0])); }},
    {dispidSiblingCount, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.SiblingCount(a[0])); }},
    {dispidHasChildren, K::PropertyGet, [](VurIdav& c, Args a) { return c.HasChildren(a[0]); }},
    {dispidFirstChild, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.FirstChild(a[0])); }},
    {dispidParent, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.Parent(a[0])); }},
    {dispidUltimateParent, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.UltimateParent(a[0])); }},
    {dispidIndexForMenuHierarchyParamArray, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.IndexForMenuHierarchyParamArray(*a[0].AsVariantArray())); }},
    {dispidIndexForMenuHierarchy, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.IndexForMenuHierarchy(*a[0].AsLongArray())); }},
    {dispidGetHierarchyForIndexPosition, K::Method, [](VurIdav& c, Args a) { ole::LongArray h = *a[1].AsLongArray(); c.GetHierarchyForIndexPosition(a[0], h); a[1] = Variant(std::move(h)); return Variant(); }},
    {dispidHierarchyPath, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.HierarchyPath(a[0], L(a[1]), S(a[2]))); }},
    // Popup menus.
    {dispidShowPopupMenu, K::Method, [](VurIdav& c, Args a) { return Variant(c.ShowPopupMenu(a[0].AsObject(), a[1], F(a[2]), F(a[3]), L(a[4]))); }},
    {dispidMenuItemsPerScreen, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.MenuItemsPerScreen()); }},
    // System menu and version.
    {dispidSystemMenuCaption, K::PropertyGet, [](VurIdav& c, Args a) { return Variant(c.SystemMenuCaption(L(a[0]))); }},
    {dispidSystemMenuCount, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.SystemMenuCount()); }},
    {dispidSystemMenuRemoveItem, K::Method, [](VurIdav& c, Args a) { c.SystemMenuRemoveItem(L(a[0])); return Variant(); }},
    {dispidSystemMenuAppendItem, K::Method, [](VurIdav& c, Args a) { return Variant(c.SystemMenuAppendItem(S(a[0]))); }},
    {dispidSystemMenuRestore, K::Method, [](VurIdav& c, Args) { c.SystemMenuRestore(); return Variant(); }},
    {dispidGetVersion, K::Method, [](VurIdav& c, Args a) { Long major = 0, minor = 0, revision = 0; c.GetVersion(major, minor, revision); a[0] = Variant(major); a[1] = Variant(minor); a[2] = Variant(revision); return Variant(); }},
    // Form menus.
    {dispidSubClassMenu, K::Method, [](VurIdav& c, Args a) { c.SubClassMenu(a[0].AsObject(), B(a[1])); return Variant(); }},
    {dispidUnsubclassMenu, K::Method, [](VurIdav& c, Args) { c.UnsubclassMenu(); return Variant(); }},
    {dispidCheckForNewItems, K::Method, [](VurIdav& c, Args) { c.CheckForNewItems(); return Variant(); }},
    // Image list and background picture.
    {dispidImageList, K::PropertyLet, [](VurIdav& c, Args a) { c.SetImageList(a[0]); return Variant(); }},
    {dispidBackgroundPicture, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.BackgroundPicture()); }},
    {dispidBackgroundPicture, K::PropertySet, [](VurIdav& c, Args a) { c.SetBackgroundPicture(a[0].AsObject()); return Variant(); }},
    {dispidClearBackgroundPicture, K::Method, [](VurIdav& c, Args) { c.ClearBackgroundPicture(); return Variant(); }},
    // Appearance.
    {dispidHighlightStyle, K::PropertyGet, [](VurIdav& c, Args) { return Variant(Long{c.HighlightStyle()}); }},
    {dispidHighlightStyle, K::PropertyLet, [](VurIdav& c, Args a) { c.SetHighlightStyle(L(a[0])); return Variant(); }},
    {dispidShadowXPHighlight, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.ShadowXPHighlight()); }},
    {dispidShadowXPHighlight, K::PropertyLet, [](VurIdav& c, Args a) { c.SetShadowXPHighlight(B(a[0])); return Variant(); }},
    {dispidShadowXPHighlightTopMenu, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.ShadowXPHighlightTopMenu()); }},
    {dispidShadowXPHighlightTopMenu, K::PropertyLet, [](VurIdav& c, Args a) { c.SetShadowXPHighlightTopMenu(B(a[0])); return Variant(); }},
    {dispidHighlightColor, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.HighlightColor()); }},
    {dispidHighlightColor, K::PropertyLet, [](VurIdav& c, Args a) { c.SetHighlightColor(L(a[0])); return Variant(); }},
    {dispidLineColor, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.LineColor()); }},
    {dispidLineColor, K::PropertyLet, [](VurIdav& c, Args a) { c.SetLineColor(L(a[0])); return Variant(); }},
    {dispidShadowColor, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.ShadowColor()); }},
    {dispidShadowColor, K::PropertyLet, [](VurIdav& c, Args a) { c.SetShadowColor(L(a[0])); return Variant(); }},
    {dispidForeColor, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.ForeColor()); }},
    {dispidForeColor, K::PropertyLet, [](VurIdav& c, Args a) { c.SetForeColor(L(a[0])); return Variant(); }},
    {dispidHighlightForeColor, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.HighlightForeColor()); }},
    {dispidHighlightForeColor, K::PropertyLet, [](VurIdav& c, Args a) { c.SetHighlightForeColor(L(a[0])); return Variant(); }},
    {dispidBorderColor, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.BorderColor()); }},
    {dispidBorderColor, K::PropertyLet, [](VurIdav& c, Args a) { c.SetBorderColor(L(a[0])); return Variant(); }},
    {dispidHighlightCheckedItems, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.HighlightCheckedItems()); }},
    {dispidHighlightCheckedItems, K::PropertyLet, [](VurIdav& c, Args a) { c.SetHighlightCheckedItems(B(a[0])); return Variant(); }},
    {dispidTickIconIndex, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.TickIconIndex()); }},
    {dispidTickIconIndex, K::PropertyLet, [](VurIdav& c, Args a) { c.SetTickIconIndex(L(a[0])); return Variant(); }},
    {dispidColorMode, K::PropertyGet, [](VurIdav& c, Args) { return Variant(Long{c.ColorMode()}); }},
    {dispidColorMode, K::PropertyLet, [](VurIdav& c, Args a) { c.SetColorMode(L(a[0])); return Variant(); }},
    // Lifecycle.
    {dispidFormHandle, K::PropertyGet, [](VurIdav& c, Args) { return Variant(c.FormHandle()); }},
    {dispidFormHandle, K::PropertyLet, [](VurIdav& c, Args a) { c.SetFormHandle(L(a[0])); return Variant(); }},
    {dispidAddImageList, K::Method, [](VurIdav& c, Args a) { c.AddImageList(a[0]); return Variant(); }},
};
// clang-format on

const Binding* FindBinding(Long dispid, InvokeKind kind) {
  for (const auto& b : kBindings) {
    if (b.dispid == dispid && b.kind == kind) return &b;
  }
  return nullptr;
}

const Interface& VurIdavInterface() {
  return *FindInterface(kVurIdavInterface);
}

std::u16string EntryLabel(const Function& f) {
  std::u16string label(f.name);
  switch (f.kind) {
    case K::Method:
      break;
    case K::PropertyGet:
      label += u" (get)";
      break;
    case K::PropertyLet:
      label += u" (let)";
      break;
    case K::PropertySet:
      label += u" (set)";
      break;
  }
  return label;
}

}  // namespace

// A read and a call reach the same member (the host sends both flags for x = obj.M(args)); an
// assignment reaches the let, or the set of an object property.
const Function* ResolveEntry(const Interface& iface, Long dispid, CallType type) {
  const auto find = [&](K first, K second) {
    const Function* f = FindFunction(iface, dispid, first);
    return f != nullptr ? f : FindFunction(iface, dispid, second);
  };
  switch (type) {
    case CallType::Get:
      return find(K::PropertyGet, K::Method);
    case CallType::Method:
      return find(K::Method, K::PropertyGet);
    case CallType::Let:
      return find(K::PropertyLet, K::PropertySet);
  }
  return nullptr;
}

Variant ConvertArgument(const Param& param, const Variant& value) {
  switch (param.type.kind) {
    case TypeKind::Boolean:
      return Variant(ole::CBool(value));
    case TypeKind::Integer:
      return Variant(ole::CInt(value));
    case TypeKind::Long:
    case TypeKind::Enum:
      return Variant(ole::CLng(value));
    // Unsigned on the platform: every 32-bit value is taken, from the lowest Long up to
    // 0xFFFFFFFF (a system colour or a wParam a host holds as a Double), and kept as its bits.
    // The stand-in's hosts speak the 32-bit interface: a message value arrives as a Long.
    case TypeKind::LongPtr:
    case TypeKind::OleColor:
      return Variant(ole::CLngBits(value));
    case TypeKind::Single:
      return Variant(ole::CSng(value));
    case TypeKind::String:
      return Variant(ole::CStr(value));
    case TypeKind::Object:
    case TypeKind::Picture:
    case TypeKind::Interface:
      if (!value.IsObject()) ole::Raise(ole::kErrTypeMismatch);
      return value;
    case TypeKind::LongArray:
      if (value.AsLongArray() == nullptr) ole::Raise(ole::kErrTypeMismatch);
      return value;
    case TypeKind::Variant:
    case TypeKind::Void:
      return value;
  }
  return value;
}

std::vector<Variant> PrepareArguments(const Function& f, std::span<const Variant> args,
                                      std::vector<int>& from) {
  const std::size_t n = f.params.size();
  from.assign(n, -1);
  const bool assigns = f.kind == K::PropertyLet || f.kind == K::PropertySet;
  if (assigns) {
    // The new value is always the last argument, whatever came before it.
    if (args.empty()) ole::Raise(ole::kErrArgumentNotOptional);
    if (args.size() > n) ole::Raise(ole::kErrWrongArgumentCount);
    from[n - 1] = static_cast<int>(args.size() - 1);
    for (std::size_t i = 0; i + 1 < args.size(); ++i) from[i] = static_cast<int>(i);
  } else {
    const bool rest = n > 0 && f.params.back().paramArray;
    if (!rest && args.size() > n) ole::Raise(ole::kErrWrongArgumentCount);
    for (std::size_t i = 0; i < n && i < args.size(); ++i) from[i] = static_cast<int>(i);
  }

  std::vector<Variant> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Param& p = f.params[i];
    if (p.paramArray) {
      // Everything from here on, as given (missing ones included), in one array.
      ole::VariantArray rest;
      for (std::size_t j = i; j < args.size(); ++j) rest.items.push_back(args[j]);
      out.emplace_back(std::move(rest));
      from[i] = -1;
      break;
    }
    const bool given = from[i] >= 0 && !args[static_cast<std::size_t>(from[i])].IsMissing();
    if (!given) {
      if (!p.optional) ole::Raise(ole::kErrArgumentNotOptional);
      out.push_back(p.defaultValue ? *p.defaultValue : Variant::Missing());
      continue;
    }
    out.push_back(ConvertArgument(p, args[static_cast<std::size_t>(from[i])]));
  }
  return out;
}

VurIdavDispatch::VurIdavDispatch(VurIdav& control) : control_(control) {}

VurIdavDispatch::VurIdavDispatch(std::unique_ptr<VurIdav> control)
    : owned_(std::move(control)), control_(*owned_) {}

VurIdavDispatch::~VurIdavDispatch() = default;

Long VurIdavDispatch::GetIDOfName(std::u16string_view name) {
  return DispIdOfName(VurIdavInterface(), name);
}

std::u16string_view VurIdavDispatch::NameOfDispId(Long dispid) {
  return typelib::NameOfDispId(VurIdavInterface(), dispid);
}

Variant VurIdavDispatch::Invoke(std::u16string_view name, CallType type, Args args) {
  const Long dispid = GetIDOfName(name);
  if (dispid == DISPID_UNKNOWN) ole::Raise(ole::kErrNoSuchMember);
  return InvokeById(dispid, type, args);
}

Variant VurIdavDispatch::InvokeById(Long dispid, CallType type, Args args) {
  const Function* f = ResolveEntry(VurIdavInterface(), dispid, type);
  // An unknown identifier, or a read-only property assigned: the host's 438 either way.
  if (f == nullptr) ole::Raise(ole::kErrNoSuchMember);
  const Binding* binding = FindBinding(f->dispid, f->kind);
  if (binding == nullptr) {
    ole::Raise(kErrMemberNotServed, std::u16string(kLibraryName) + u".VurIdav",
               u"VurIdav." + EntryLabel(*f) + u" is not available in this build of the control");
  }
  std::vector<int> from;
  std::vector<Variant> converted = PrepareArguments(*f, args, from);
  Variant result = binding->call(control_, converted);
  for (std::size_t i = 0; i < f->params.size(); ++i) {
    if (f->params[i].byRef && from[i] >= 0) args[static_cast<std::size_t>(from[i])] = converted[i];
  }
  return result;
}

bool IsBound(Long dispid, InvokeKind kind) {
  return FindBinding(dispid, kind) != nullptr;
}

std::vector<std::u16string> UnboundMembers() {
  std::vector<std::u16string> out;
  for (const auto& f : VurIdavInterface().functions) {
    if (!IsBound(f.dispid, f.kind)) out.push_back(EntryLabel(f));
  }
  return out;
}

}  // namespace qelvra::typelib
