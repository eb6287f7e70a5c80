// Automation errors on their way to a client.
#pragma once

#include "qelvra10/com/bridge.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// An automation error as the client receives it: IErrorInfo set for the thread, EXCEPINFO
// filled when given, and the HRESULT returned.
HRESULT ReportError(const Error& e, REFGUID iid, EXCEPINFO* excepInfo);
// The code Invoke itself answers for a host error that automation reports with a code of its
// own (438, 449, 450 raised without a source); S_OK for any other.
HRESULT DispatchCode(const Error& e);
// Runs a method's body: S_OK, or the automation error it raised reported for the interface.
template <typename F>
HRESULT CallReporting(REFGUID iid, F f) {
  try {
    f();
    return S_OK;
  } catch (const Error& e) {
    return ReportError(e, iid, nullptr);
  }
}

}  // namespace qelvra::com
