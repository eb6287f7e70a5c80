#include "qelvra10/com/type_info_win.h"

#include "qelvra10/com/module_win.h"

namespace qelvra::com {

GUID ToGuid(std::u16string_view registryForm) {
  GUID guid = GUID_NULL;
  const std::u16string s(registryForm);
  CLSIDFromString(const_cast<LPOLESTR>(W(s)), &guid);
  return guid;
}

ITypeLib* EmbeddedTypeLibrary() {
  static ITypeLib* library = [] {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(ThisModule(), path, MAX_PATH);
    ITypeLib* lib = nullptr;
    if (n == 0 || n == MAX_PATH || FAILED(LoadTypeLibEx(path, REGKIND_NONE, &lib))) return lib;
    return lib;
  }();
  return library;
}

HRESULT TypeInfoOf(REFGUID guid, ITypeInfo** info) {
  *info = nullptr;
  ITypeLib* lib = EmbeddedTypeLibrary();
  if (lib == nullptr) return TYPE_E_CANTLOADLIBRARY;
  return lib->GetTypeInfoOfGuid(guid, info);
}

VARTYPE ResolveType(ITypeInfo* info, const TYPEDESC& td, bool* body) {
  *body = false;
  if (td.vt == VT_PTR) {
    bool inner = false;
    const VARTYPE vt = ResolveType(info, *td.lptdesc, &inner);
    return inner ? vt : static_cast<VARTYPE>(vt | VT_BYREF);
  }
  if (td.vt != VT_USERDEFINED) return td.vt;
  ITypeInfo* ref = nullptr;
  if (FAILED(info->GetRefTypeInfo(td.hreftype, &ref))) return VT_EMPTY;
  TYPEATTR* attr = nullptr;
  VARTYPE vt = VT_EMPTY;
  if (SUCCEEDED(ref->GetTypeAttr(&attr))) {
    switch (attr->typekind) {
      case TKIND_ALIAS:
        vt = ResolveType(ref, attr->tdescAlias, body);
        break;
      case TKIND_ENUM:
        vt = VT_I4;
        break;
      case TKIND_DISPATCH:
        vt = VT_DISPATCH;
        *body = true;
        break;
      case TKIND_INTERFACE:
        vt = (attr->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE)) ? VT_DISPATCH
                                                                            : VT_UNKNOWN;
        *body = true;
        break;
      default:
        break;
    }
    ref->ReleaseTypeAttr(attr);
  }
  ref->Release();
  return vt;
}

}  // namespace qelvra::com
