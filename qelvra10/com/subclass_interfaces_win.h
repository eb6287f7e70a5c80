// The subclassing service's dual interfaces as their tables of functions stand in the type
// library (IDispatch's seven, then the members in their published order). The header widl
// could generate is not shipped (its enumeration members are the platform's macro names), so
// the server declares the two it calls and serves.
#pragma once

#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// _ISubclass, implemented by a host.
struct ISubclassTable : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_MsgResponse(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MsgResponse(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE WindowProc(LONG hwnd, LONG iMsg, LONG_PTR wParam,
                                               LONG_PTR lParam, LONG_PTR* result) = 0;
};

// _GSubclass, served by the library.
struct GSubclassTable : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE AttachMessage(ISubclassTable** iwp, LONG hwnd, LONG iMsg) = 0;
  virtual HRESULT STDMETHODCALLTYPE DetachMessage(ISubclassTable** iwp, LONG hwnd, LONG iMsg) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentMessage(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE CallOldWindowProc(LONG hwnd, LONG iMsg, LONG_PTR wParam,
                                                      LONG_PTR lParam, LONG_PTR* result) = 0;
};

}  // namespace qelvra::com
