#include "qelvra10/com/dual_table_win.h"

#include <cstring>
#include <vector>

#include "qelvra10/com/type_info_win.h"

namespace qelvra::com {
namespace {

// How an argument travels in the table's calling convention; the type library's type of the
// parameter must travel the same way.
enum class Passing : char { Variant, Float, Int32, Int16, Pointer };

template <class T>
constexpr Passing PassingOf() {
  if constexpr (std::is_same_v<T, VARIANT>) return Passing::Variant;
  if constexpr (std::is_same_v<T, FLOAT>) return Passing::Float;
  if constexpr (std::is_same_v<T, LONG>) return Passing::Int32;
  if constexpr (std::is_same_v<T, VARIANT_BOOL>) return Passing::Int16;
  return Passing::Pointer;
}

struct Arg {
  Passing passing;
  void* at;  // the argument as the entry received it
};

Passing PassingOf(VARTYPE vt) {
  if (vt & VT_BYREF) return Passing::Pointer;
  switch (vt) {
    case VT_VARIANT:
      return Passing::Variant;
    case VT_R4:
      return Passing::Float;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_HRESULT:
      return Passing::Int32;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return Passing::Int16;
    default:
      return Passing::Pointer;
  }
}

// The size of a value of the type inside a VARIANT's data.
std::size_t SizeOf(VARTYPE vt) {
  switch (PassingOf(vt)) {
    case Passing::Float:
    case Passing::Int32:
      return 4;
    case Passing::Int16:
      return 2;
    default:
      return sizeof(void*);
  }
}

HRESULT EntriesOf(DualTable& part) {
  if (part.entries != nullptr) return S_OK;
  ITypeInfo* dispatch = nullptr;
  HRESULT hr = part.owner->GetTypeInfo(0, 0, &dispatch);
  if (FAILED(hr)) return hr;
  HREFTYPE href = 0;
  hr = dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &href);
  if (SUCCEEDED(hr)) hr = dispatch->GetRefTypeInfo(href, &part.entries);
  dispatch->Release();
  return hr;
}

WORD FlagsOf(INVOKEKIND kind) {
  switch (kind) {
    case INVOKE_PROPERTYGET:
      return DISPATCH_PROPERTYGET;
    case INVOKE_PROPERTYPUT:
      return DISPATCH_PROPERTYPUT;
    case INVOKE_PROPERTYPUTREF:
      return DISPATCH_PROPERTYPUTREF;
    default:
      return DISPATCH_METHOD;
  }
}

// Hands the member's result to the caller through the retval pointer, as the declared type.
HRESULT Return(VARIANT& result, VARTYPE vt, void* out) {
  if (vt == VT_VARIANT) {
    *static_cast<VARIANT*>(out) = result;  // ownership moves
    VariantInit(&result);
    return S_OK;
  }
  VARIANT typed;
  VariantInit(&typed);
  const HRESULT hr = VariantChangeType(&typed, &result, 0, vt);
  if (FAILED(hr)) return hr;
  std::memcpy(out, &typed.llVal, SizeOf(vt));  // ownership of a string or object moves
  return S_OK;
}

// One entry of the table: the member at that offset, called with the entry's arguments.
HRESULT CallEntry(DualTable* part, UINT slot, const Arg* args, UINT count) {
  HRESULT hr = EntriesOf(*part);
  if (FAILED(hr)) return hr;
  ITypeInfo* info = part->entries;
  TYPEATTR* attr = nullptr;
  hr = info->GetTypeAttr(&attr);
  if (FAILED(hr)) return hr;
  const UINT functions = attr->cFuncs;
  info->ReleaseTypeAttr(attr);
  FUNCDESC* desc = nullptr;
  for (UINT i = 0; i < functions && desc == nullptr; ++i) {
    if (FAILED(info->GetFuncDesc(i, &desc))) return E_UNEXPECTED;
    if (static_cast<UINT>(desc->oVft) != slot * sizeof(void*)) {
      info->ReleaseFuncDesc(desc);
      desc = nullptr;
    }
  }
  if (desc == nullptr || static_cast<UINT>(desc->cParams) != count) {
    if (desc != nullptr) info->ReleaseFuncDesc(desc);
    return E_UNEXPECTED;
  }
  std::vector<VARIANT> in;  // first to last
  void* retval = nullptr;
  VARTYPE retvalType = VT_EMPTY;
  hr = S_OK;
  for (UINT i = 0; i < count && SUCCEEDED(hr); ++i) {
    const ELEMDESC& p = desc->lprgelemdescParam[i];
    bool body = false;
    const VARTYPE vt = ResolveType(info, p.tdesc, &body);
    if (vt == VT_EMPTY || PassingOf(vt) != args[i].passing) {
      hr = E_UNEXPECTED;
      break;
    }
    if (p.paramdesc.wParamFlags & PARAMFLAG_FRETVAL) {
      retval = *static_cast<void**>(args[i].at);
      retvalType = static_cast<VARTYPE>(vt & ~VT_BYREF);
      if (retval == nullptr) hr = E_POINTER;
      continue;
    }
    VARIANT v;
    VariantInit(&v);
    if (vt == VT_VARIANT) {
      v = *static_cast<VARIANT*>(args[i].at);  // the caller's, not copied: it keeps it
    } else if (vt & VT_BYREF) {
      v.vt = vt;
      v.byref = *static_cast<void**>(args[i].at);
      if (v.byref == nullptr) hr = E_POINTER;
    } else {
      v.vt = vt;
      std::memcpy(&v.llVal, args[i].at, SizeOf(vt));
    }
    in.push_back(v);
  }
  const DISPID memid = desc->memid;
  const INVOKEKIND kind = desc->invkind;
  info->ReleaseFuncDesc(desc);
  if (FAILED(hr)) return hr;
  if (retval != nullptr)
    std::memset(retval, 0, retvalType == VT_VARIANT ? sizeof(VARIANT) : SizeOf(retvalType));
  std::vector<VARIANT> reversed(in.rbegin(), in.rend());
  DISPID put = DISPID_PROPERTYPUT;
  const WORD flags = FlagsOf(kind);
  const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  DISPPARAMS params = {reversed.data(), isPut ? &put : nullptr, static_cast<UINT>(in.size()),
                       isPut ? 1u : 0u};
  VARIANT result;
  VariantInit(&result);
  hr = part->owner->Invoke(memid, IID_NULL, 0, flags, &params, retval ? &result : nullptr, nullptr,
                           nullptr);
  if (SUCCEEDED(hr) && retval != nullptr) hr = Return(result, retvalType, retval);
  VariantClear(&result);
  return hr;
}

template <UINT Slot, class... A>
struct Entry {
  static HRESULT STDMETHODCALLTYPE Call(DualTable* self, A... a) {
    const Arg args[] = {{PassingOf<A>(), &a}..., {Passing::Pointer, nullptr}};
    return CallEntry(self, Slot, args, sizeof...(A));
  }
};

HRESULT STDMETHODCALLTYPE QueryInterfaceEntry(DualTable* self, REFIID riid, void** ppv) {
  return self->owner->QueryInterface(riid, ppv);
}
ULONG STDMETHODCALLTYPE AddRefEntry(DualTable* self) {
  return self->owner->AddRef();
}
ULONG STDMETHODCALLTYPE ReleaseEntry(DualTable* self) {
  return self->owner->Release();
}
HRESULT STDMETHODCALLTYPE GetTypeInfoCountEntry(DualTable* self, UINT* n) {
  return self->owner->GetTypeInfoCount(n);
}
HRESULT STDMETHODCALLTYPE GetTypeInfoEntry(DualTable* self, UINT i, LCID lcid, ITypeInfo** t) {
  return self->owner->GetTypeInfo(i, lcid, t);
}
HRESULT STDMETHODCALLTYPE GetIDsOfNamesEntry(DualTable* self, REFIID riid, LPOLESTR* names,
                                             UINT count, LCID lcid, DISPID* ids) {
  return self->owner->GetIDsOfNames(riid, names, count, lcid, ids);
}
HRESULT STDMETHODCALLTYPE InvokeEntry(DualTable* self, DISPID id, REFIID riid, LCID lcid,
                                      WORD flags, DISPPARAMS* params, VARIANT* result,
                                      EXCEPINFO* excepInfo, UINT* argErr) {
  return self->owner->Invoke(id, riid, lcid, flags, params, result, excepInfo, argErr);
}

template <class F>
const void* Fn(F f) {
  return reinterpret_cast<const void*>(f);
}

}  // namespace

void ReleaseDualTable(DualTable& part) {
  if (part.entries != nullptr) part.entries->Release();
  part.entries = nullptr;
}

const void* const* VurIdavTable() {
  using P = void*;
  static const void* const table[] = {
      Fn(&QueryInterfaceEntry),
      Fn(&AddRefEntry),
      Fn(&ReleaseEntry),
      Fn(&GetTypeInfoCountEntry),
      Fn(&GetTypeInfoEntry),
      Fn(&GetIDsOfNamesEntry),
      Fn(&InvokeEntry),
      Fn(&Entry<7, VARIANT, P>::Call),              // MenuExists
      Fn(&Entry<8, VARIANT, P>::Call),              // MenuIndex
      Fn(&Entry<9, LONG, P>::Call),                 // MenuKey
      Fn(&Entry<10, LONG, BSTR>::Call),             // MenuKey
      Fn(&Entry<11, VARIANT, P>::Call),             // MenuTag
      Fn(&Entry<12, VARIANT, BSTR>::Call),          // MenuTag
      Fn(&Entry<13, VARIANT, P>::Call),             // MenuDefault
      Fn(&Entry<14, VARIANT, VARIANT_BOOL>::Call),  // MenuDefault
      Fn(&Entry<15, VARIANT, P>::Call),             // IDForIndex
      Fn(&Entry<16, P>::Call),                      // Count
      Fn(&Entry<17, BSTR, BSTR, BSTR, LONG, LONG, LONG, VARIANT_BOOL, VARIANT_BOOL,
                P>::Call),  // AddItem
      Fn(&Entry<18, BSTR, VARIANT, BSTR, BSTR, LONG, LONG, VARIANT_BOOL, VARIANT_BOOL,
                P>::Call),         // InsertItem
      Fn(&Entry<19, LONG>::Call),  // EnsureMenuSeparators
      Fn(&Entry<20, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                P>::Call),                                      // ReplaceItem
      Fn(&Entry<21, VARIANT>::Call),                            // RemoveItem
      Fn(&Entry<22, VARIANT, P>::Call),                         // ClearSubMenusOfItem
      Fn(&Entry<23>::Call),                                     // Clear
      Fn(&Entry<24, VARIANT, P>::Call),                         // Caption
      Fn(&Entry<25, VARIANT, BSTR>::Call),                      // Caption
      Fn(&Entry<26, VARIANT, P>::Call),                         // Enabled
      Fn(&Entry<27, VARIANT, VARIANT_BOOL>::Call),              // Enabled
      Fn(&Entry<28, VARIANT, P>::Call),                         // Checked
      Fn(&Entry<29, VARIANT, VARIANT_BOOL>::Call),              // Checked
      Fn(&Entry<30, VARIANT, P>::Call),                         // HelpText
      Fn(&Entry<31, VARIANT, BSTR>::Call),                      // HelpText
      Fn(&Entry<32, VARIANT, P>::Call),                         // ItemIcon
      Fn(&Entry<33, VARIANT, LONG>::Call),                      // ItemIcon
      Fn(&Entry<34, VARIANT, P>::Call),                         // ItemData
      Fn(&Entry<35, VARIANT, LONG>::Call),                      // ItemData
      Fn(&Entry<36, VARIANT, P>::Call),                         // hPopupMenu
      Fn(&Entry<37, VARIANT, P>::Call),                         // PositionInMenu
      Fn(&Entry<38, VARIANT, P>::Call),                         // NextSibling
      Fn(&Entry<39, VARIANT, P>::Call),                         // SiblingCount
      Fn(&Entry<40, VARIANT, P>::Call),                         // HasChildren
      Fn(&Entry<41, VARIANT, P>::Call),                         // FirstChild
      Fn(&Entry<42, VARIANT, P>::Call),                         // Parent
      Fn(&Entry<43, VARIANT, P>::Call),                         // UltimateParent
      Fn(&Entry<44, P>::Call),                                  // IndexForMenuHierarchyParamArray
      Fn(&Entry<45, P>::Call),                                  // IndexForMenuHierarchy
      Fn(&Entry<46, VARIANT>::Call),                            // GetHierarchyForIndexPosition
      Fn(&Entry<47, VARIANT, LONG, BSTR, P>::Call),             // HierarchyPath
      Fn(&Entry<48, P, VARIANT, FLOAT, FLOAT, LONG, P>::Call),  // ShowPopupMenu
      Fn(&Entry<49, P>::Call),                                  // MenuItemsPerScreen
      Fn(&Entry<50, LONG, P>::Call),                            // SystemMenuCaption
      Fn(&Entry<51, P>::Call),                                  // SystemMenuCount
      Fn(&Entry<52, LONG>::Call),                               // SystemMenuRemoveItem
      Fn(&Entry<53, BSTR, P>::Call),                            // SystemMenuAppendItem
      Fn(&Entry<54>::Call),                                     // SystemMenuRestore
      Fn(&Entry<55, P, P, P>::Call),                            // GetVersion
      Fn(&Entry<56, P, VARIANT_BOOL>::Call),                    // SubClassMenu
      Fn(&Entry<57>::Call),                                     // UnsubclassMenu
      Fn(&Entry<58>::Call),                                     // CheckForNewItems
      Fn(&Entry<59, P>::Call),                                  // ImageList
      Fn(&Entry<60, P>::Call),                                  // BackgroundPicture
      Fn(&Entry<61, P>::Call),                                  // BackgroundPicture
      Fn(&Entry<62>::Call),                                     // ClearBackgroundPicture
      Fn(&Entry<63, P>::Call),                                  // HighlightStyle
      Fn(&Entry<64, LONG>::Call),                               // HighlightStyle
      Fn(&Entry<65, P>::Call),                                  // ShadowXPHighlight
      Fn(&Entry<66, VARIANT_BOOL>::Call),                       // ShadowXPHighlight
      Fn(&Entry<67, P>::Call),                                  // ShadowXPHighlightTopMenu
      Fn(&Entry<68, VARIANT_BOOL>::Call),                       // ShadowXPHighlightTopMenu
      Fn(&Entry<69, P>::Call),                                  // HighlightColor
      Fn(&Entry<70, LONG>::Call),                               // HighlightColor
      Fn(&Entry<71, P>::Call),                                  // LineColor
      Fn(&Entry<72, LONG>::Call),                               // LineColor
      Fn(&Entry<73, P>::Call),                                  // ShadowColor
      Fn(&Entry<74, LONG>::Call),                               // ShadowColor
      Fn(&Entry<75, P>::Call),                                  // ForeColor
      Fn(&Entry<76, LONG>::Call),                               // ForeColor
      Fn(&Entry<77, P>::Call),                                  // HighlightForeColor
      Fn(&Entry<78, LONG>::Call),                               // HighlightForeColor
      Fn(&Entry<79, P>::Call),                                  // BorderColor
      Fn(&Entry<80, LONG>::Call),                               // BorderColor
      Fn(&Entry<81, P>::Call),                                  // HighlightCheckedItems
      Fn(&Entry<82, VARIANT_BOOL>::Call),                       // HighlightCheckedItems
      Fn(&Entry<83, P>::Call),                                  // TickIconIndex
      Fn(&Entry<84, LONG>::Call),                               // TickIconIndex
      Fn(&Entry<85, P>::Call),                                  // FormHandle
      Fn(&Entry<86, LONG>::Call),                               // FormHandle
      Fn(&Entry<87, P>::Call),                                  // ColorMode
      Fn(&Entry<88, LONG>::Call),                               // ColorMode
      Fn(&Entry<89, P>::Call),                                  // AddImageList
  };
  return table;
}

}  // namespace qelvra::com
