// The library as an in-process server: the four standard entry points. Registration writes the
// control's class (CLSID, ProgID "Qelvra10.VurIdav", the in-process server, the control flags,
// miscellaneous status and toolbox picture), the subclassing service's global class GSubclass
// (CLSID, ProgID "Qelvra10.GSubclass", the in-process server), the type library and its
// version, and the library's interfaces into HKEY_CLASSES_ROOT; unregistration removes exactly
// those keys (of the type library only this version, and its identity's key once no version is
// left). With the other architecture's module registered beside it (64-bit Windows), it removes
// only its own: its view of the classes and interfaces and its platform's entry of the type
// library; the ProgIDs and the type library's key go with the last of the two. The class factories
// make a fresh control, reached late-bound through VurIdavDispatch, and a GSubclass object
// (GSubclassDispatch) on the one subclassing engine.
//
// A Windows build exports these under their Win32 signatures; here the CLSID and IID are
// given in registry form ("{...}", any case) and the factory comes back as a counted pointer.
#pragma once

#include <memory>
#include <string_view>

#include "qelvra10/platform/com_server.h"

HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
// The factory of VurIdav or GSubclass; CLASS_E_CLASSNOTAVAILABLE for any other class (ISubclass
// included: hosts implement it, the library makes none); E_NOINTERFACE unless riid
// is IClassFactory or IUnknown; E_POINTER for a null ppv.
HRESULT DllGetClassObject(std::u16string_view rclsid, std::u16string_view riid,
                          std::shared_ptr<ole::IClassFactory>* ppv);
// S_OK when no object made by the library is alive and no client holds the server locked;
// S_FALSE otherwise.
HRESULT DllCanUnloadNow();

namespace qelvra::typelib {

inline constexpr std::u16string_view kProgIdVurIdav = u"Qelvra10.VurIdav";
inline constexpr std::u16string_view kProgIdGSubclass = u"Qelvra10.GSubclass";
// The automation marshalers: one carries calls on dual interfaces, the other on pure dispatch
// interfaces (the events), as the platform registers a type library's interfaces.
inline constexpr std::u16string_view kClsidAutomationProxy =
    u"{00020424-0000-0000-C000-000000000046}";
inline constexpr std::u16string_view kClsidDispatchProxy =
    u"{00020420-0000-0000-C000-000000000046}";

// The number of objects made by the library that are alive, and of server locks held.
long LiveServerObjects();

}  // namespace qelvra::typelib
