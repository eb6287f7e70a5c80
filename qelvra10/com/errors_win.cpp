#include "qelvra10/com/errors_win.h"

#include "qelvra10/com/com_ptr_win.h"

namespace qelvra::com {
namespace {

BSTR ToBstr(const std::u16string& s) {
  return SysAllocStringLen(W(s), static_cast<UINT>(s.size()));
}

}  // namespace

HRESULT ReportError(const Error& e, REFGUID iid, EXCEPINFO* excepInfo) {
  const HRESULT hr = ErrorHResult(e.number);
  ComPtr<ICreateErrorInfo> create;
  if (SUCCEEDED(CreateErrorInfo(create.Put()))) {
    create->SetGUID(iid);
    create->SetSource(const_cast<LPOLESTR>(W(e.source)));
    create->SetDescription(const_cast<LPOLESTR>(W(e.description)));
    if (const auto info = create.As<IErrorInfo>(IID_IErrorInfo)) SetErrorInfo(0, info.Get());
  }
  if (excepInfo == nullptr) return hr;
  *excepInfo = {};
  excepInfo->scode = hr;
  excepInfo->bstrSource = ToBstr(e.source);
  excepInfo->bstrDescription = ToBstr(e.description);
  return DISP_E_EXCEPTION;
}

HRESULT DispatchCode(const Error& e) {
  if (e.source.empty() && e.number == 438) return DISP_E_MEMBERNOTFOUND;
  if (e.source.empty() && e.number == 449) return DISP_E_PARAMNOTOPTIONAL;
  if (e.source.empty() && e.number == 450) return DISP_E_BADPARAMCOUNT;
  return S_OK;
}

}  // namespace qelvra::com
