// The library as an in-process server: registration writes its keys and unregistration
// leaves the registry as it found it; the class factory makes working controls, and the
// server can be unloaded only once none is alive and no lock is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_registry.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/typelib/gsubclass_dispatch.h"
#include "qelvra10/typelib/guids.h"
#include "qelvra10/typelib/server.h"
#include "qelvra10/typelib/type_library.h"
#include "qelvra10/typelib/vur_idav_dispatch.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/registry.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
using namespace qelvra::typelib;  // the names under test, as their own code uses them
namespace {

// The platform key a module of this build registers its type library under.
#if defined(_WIN64)
constexpr std::u16string_view kModulePlatform = u"win64";
#else
constexpr std::u16string_view kModulePlatform = u"win32";
#endif

class ServerTest : public DesktopTest {
 protected:
  void TearDown() override {
    DesktopTest::TearDown();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
  }
  static std::u16string Value(std::u16string_view key, std::u16string_view name = u"") {
    HKEY h = 0;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key, &h) != ERROR_SUCCESS) return u"<no key>";
    std::u16string data = u"<no value>";
    RegQueryValueEx(h, name, &data);
    RegCloseKey(h);
    return data;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(ServerTest, RegistrationWritesTheClassTheLibraryAndItsInterfacesAndUndoesExactlyThat) {
  // Someone else's class, and the shared keys it lives under.
  HKEY other = 0;
  ASSERT_EQ(
      RegCreateKeyEx(HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}", &other),
      ERROR_SUCCESS);
  RegSetValueEx(other, u"", u"Another.Class");
  RegCloseKey(other);
  const std::vector<std::string> before = testhost::RegistryContents();

  ASSERT_EQ(DllRegisterServer(), S_OK);
  const std::u16string clsid = u"CLSID\\" + std::u16string(kClsidVurIdav);
  // The module the library is part of, as the platform names it.
  const std::u16string path = GetModuleFileName(ThisModuleInstance());
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(Value(u"qelvra10.vuridav\\CLSID"), kClsidVurIdav) << "names ignore case";
  EXPECT_EQ(Value(clsid + u"\\ProgID"), u"Qelvra10.VurIdav");
  EXPECT_EQ(Value(clsid + u"\\InprocServer32"), path);
  EXPECT_EQ(Value(clsid + u"\\InprocServer32", u"ThreadingModel"), u"Apartment");
  EXPECT_EQ(Value(clsid + u"\\MiscStatus\\1"), u"132497") << "0x20591: invisible at run time";
  EXPECT_EQ(Value(clsid + u"\\ToolboxBitmap32"), path + u", 30000");
  EXPECT_EQ(Value(clsid + u"\\TypeLib"), kLibId);
  EXPECT_EQ(Value(clsid + u"\\Version"), u"1.0");
  EXPECT_NE(Value(clsid + u"\\Control"), u"<no key>");
  const std::u16string global = u"CLSID\\" + std::u16string(kClsidGSubclass);
  EXPECT_EQ(Value(u"Qelvra10.GSubclass\\CLSID"), kClsidGSubclass);
  EXPECT_EQ(Value(global + u"\\InprocServer32"), path);
  EXPECT_EQ(Value(global + u"\\TypeLib"), kLibId);
  EXPECT_EQ(Value(global + u"\\Control"), u"<no key>") << "not a control";
  EXPECT_EQ(Value(u"CLSID\\" + std::u16string(kClsidISubclass)), u"<no key>")
      << "hosts cannot create ISubclass";
  const std::u16string lib = u"TypeLib\\" + std::u16string(kLibId) + u"\\1.0";
  EXPECT_EQ(Value(lib), u"Qelvra10");
  EXPECT_EQ(Value(lib + u"\\0\\" + std::u16string(kModulePlatform)), path);
  for (const Interface& iface : Library().interfaces) {
    const std::u16string key = u"Interface\\" + std::u16string(iface.guid);
    EXPECT_EQ(Value(key), iface.name);
    EXPECT_EQ(Value(key + u"\\TypeLib"), kLibId);
    EXPECT_EQ(Value(key + u"\\TypeLib", u"Version"), u"1.0");
    // Events travel as plain dispatch calls, the dual interfaces through their own marshaler.
    EXPECT_EQ(Value(key + u"\\ProxyStubClsid32"),
              iface.dispinterface ? kClsidDispatchProxy : kClsidAutomationProxy)
        << ole::ToUtf8(iface.name);
  }
  EXPECT_TRUE(Has(testhost::RegistryContents(),
                  "HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555} @ = Another.Class"));

  // Registering twice changes nothing; unregistering (twice) restores what was there.
  const std::vector<std::string> registered = testhost::RegistryContents();
  ASSERT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(testhost::RegistryContents(), registered);
  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(testhost::RegistryContents(), before);
  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(testhost::RegistryContents(), before);
}

// Another version of the type library shares its identity's key: unregistering this version
// takes away only its own.
TEST_F(ServerTest, UnregistrationLeavesAnotherVersionOfTheTypeLibraryInPlace) {
  const std::u16string identity = u"TypeLib\\" + std::u16string(kLibId);
  HKEY other = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, identity + u"\\2.0\\0\\win32", &other),
            ERROR_SUCCESS);
  RegSetValueEx(other, u"", u"C:\\Other\\Qelvra10.ocx");
  RegCloseKey(other);
  const std::vector<std::string> before = testhost::RegistryContents();

  ASSERT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(Value(identity + u"\\1.0"), u"Qelvra10");
  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(testhost::RegistryContents(), before);
  EXPECT_EQ(Value(identity + u"\\2.0\\0\\win32"), u"C:\\Other\\Qelvra10.ocx");
}

TEST_F(ServerTest, TheClassFactoryMakesWorkingControlsAndTheServerStaysWhileOneLives) {
  std::shared_ptr<ole::IClassFactory> factory;
  EXPECT_EQ(
      DllGetClassObject(u"{11111111-2222-3333-4444-555555555555}", kIidIClassFactory, &factory),
      CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(DllGetClassObject(kClsidVurIdav, kIid_VurIdav, &factory), E_NOINTERFACE);
  EXPECT_EQ(DllGetClassObject(kClsidVurIdav, kIidIClassFactory, nullptr), E_POINTER);
  // GUIDs in lower case name the same class.
  std::u16string lower(kClsidVurIdav);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char16_t c) { return c >= u'A' && c <= u'F' ? c - u'A' + u'a' : c; });
  ASSERT_EQ(DllGetClassObject(lower, kIidIClassFactory, &factory), S_OK);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(DllCanUnloadNow(), S_OK) << "a factory alone does not hold the server";

  std::shared_ptr<ole::IDispatchObject> object;
  EXPECT_EQ(factory->CreateInstance(kIid_GSubclass, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(factory->CreateInstance(kIidIDispatch, &object), S_OK);
  std::shared_ptr<ole::IDispatchObject> second;
  ASSERT_EQ(factory->CreateInstance(kIid_VurIdav, &second), S_OK);
  EXPECT_EQ(LiveServerObjects(), 2);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);

  // The made object is a control, reached late-bound.
  const HWND form = testhost::CreateTestWindow({.menuBar = true});
  EXPECT_EQ(object->TypeName(), u"VurIdav");
  ole::SetProperty(*object, u"FormHandle", Long{form});
  std::vector<ole::Variant> args = {u"&Help"};
  EXPECT_EQ(ole::CallMethod(*object, u"AddItem", args), ole::Variant(Long{1}));
  EXPECT_EQ(GetMenuItemCount(GetMenu(form)), 1);
  EXPECT_EQ(ole::GetProperty(*second, u"Count"), ole::Variant(Integer{0}));

  object.reset();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "one control still lives";
  EXPECT_EQ(factory->LockServer(true), S_OK);
  second.reset();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "locked";
  factory->LockServer(false);
  factory->LockServer(false);  // one unlock too many eats no object's count
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
  testhost::DestroyWindow(form);
}

// A host's own object implementing _ISubclass late-bound, answering every message with 7.
class HostClient : public ole::DispatchObject {
 public:
  HostClient() : DispatchObject(u"cHook") {
    // The getter and the setter share the response field, so a test can change the answer between
    // two messages by writing the field directly.
    DefineProperty(
        u"MsgResponse", [this](std::span<ole::Variant>) { return ole::Variant(response); },
        [this](std::span<ole::Variant>, const ole::Variant& v) { response = ole::CLng(v); });
    // The arguments are window, message, wParam and lParam. CurrentMessage is read inside the
    // call, while the message is being dispatched. The handler always passes the message on and
    // always answers 7, so the result of SendMessage shows whose answer was used.
    DefineMethod(u"WindowProc", [this](std::span<ole::Variant> a) {
      seen.push_back(ole::CLng(a[1]));
      current.push_back(ole::CLng(ole::GetProperty(*global, u"CurrentMessage")));
      // A separate copy goes to CallOldWindowProc, so whatever that call does to its arguments
      // leaves the handler's own untouched.
      std::vector<ole::Variant> same(a.begin(), a.end());
      previous.push_back(ole::CLng(ole::CallMethod(*global, u"CallOldWindowProc", same)));
      return ole::Variant(Long{7});
    });
  }
  Long response = 0;  // emrConsume
  // Keeps the global object alive, so tests must clear it before the server can count as free of
  // objects.
  std::shared_ptr<ole::IDispatchObject> global;
  std::vector<Long> seen, current, previous;
};

// The wParam the previous procedure was given, for the forwarding test below.
WPARAM& ForwardedWParam() {
  // Static because a window procedure is a plain function, with no object in which to keep the
  // value for the test.
  static WPARAM seen = 0;
  return seen;
}
LRESULT RecordWParam(HWND, UINT, WPARAM wParam, LPARAM) {
  ForwardedWParam() = wParam;
  return 0;
}

// 42 differs from the 7 of HostClient, so each result names the procedure it came from.
LRESULT AnswerFortyTwo(HWND, UINT, WPARAM, LPARAM) {
  return 42;
}

TEST_F(ServerTest, TheGlobalSubclassClassServesHostObjectsLateBound) {
  std::shared_ptr<ole::IClassFactory> factory;
  EXPECT_EQ(DllGetClassObject(kClsidISubclass, kIidIClassFactory, &factory),
            CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(DllGetClassObject(kClsidGSubclass, kIidIClassFactory, &factory), S_OK);
  std::shared_ptr<ole::IDispatchObject> global;
  EXPECT_EQ(factory->CreateInstance(kIid_VurIdav, &global), E_NOINTERFACE);
  ASSERT_EQ(factory->CreateInstance(kIid_GSubclass, &global), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);

  const HWND hwnd = testhost::CreateTestWindow({.proc = &AnswerFortyTwo});
  auto host = std::make_shared<HostClient>();
  host->global = global;
  const auto call = [&](std::u16string_view name, std::vector<ole::Variant> args) {
    return global->Invoke(name, ole::CallType::Method, args);
  };
  const auto errorOf = [&](std::u16string_view name, std::vector<ole::Variant> args) {
    try {
      call(name, std::move(args));
    } catch (const ole::AutomationError& e) {
      return e.Number();
    }
    return Long{0};
  };

  call(u"attachmessage", {ole::Variant(host), Long{hwnd}, Long{WM_COMMAND}});
  EXPECT_EQ(AttachedHostClients(), 1u);
  EXPECT_EQ(SendMessage(hwnd, WM_COMMAND, 5, 0), 7) << "emrConsume: the client's answer";
  host->response = 1;  // emrPostProcess
  EXPECT_EQ(SendMessage(hwnd, WM_COMMAND, 5, 0), 42) << "the previous procedure's answer";
  EXPECT_EQ(SendMessage(hwnd, WM_SYSCOMMAND, 5, 0), 42) << "a message nobody attached";
  EXPECT_EQ(host->seen, (std::vector<Long>{WM_COMMAND, WM_COMMAND}));
  EXPECT_EQ(host->current, (std::vector<Long>{WM_COMMAND, WM_COMMAND}));
  EXPECT_EQ(host->previous, (std::vector<Long>{42, 42}));

  // The same object twice is the same client; Nothing is no client; the engine's own errors.
  EXPECT_EQ(errorOf(u"AttachMessage", {ole::Variant(host), Long{hwnd}, Long{WM_COMMAND}}),
            static_cast<Long>(0x8004331A));
  EXPECT_EQ(errorOf(u"AttachMessage", {ole::Variant(std::shared_ptr<ole::IDispatchObject>{}),
                                       Long{hwnd}, Long{WM_COMMAND}}),
            ole::kErrObjectVariableNotSet);
  auto other = std::make_shared<HostClient>();
  EXPECT_EQ(errorOf(u"AttachMessage", {ole::Variant(other), Long{999999}, Long{WM_COMMAND}}),
            static_cast<Long>(0x8004331B));
  EXPECT_EQ(AttachedHostClients(), 1u) << "a refused client is not kept";

  call(u"DetachMessage", {ole::Variant(other), Long{hwnd}, Long{WM_COMMAND}});  // holds nothing
  call(u"DetachMessage", {ole::Variant(host), Long{hwnd}, Long{WM_COMMAND}});
  EXPECT_EQ(AttachedHostClients(), 0u);
  EXPECT_EQ(SendMessage(hwnd, WM_COMMAND, 5, 0), 42) << "the hook is gone";
  EXPECT_EQ(host.use_count(), 1) << "the host's object is let go with its last message";

  host->global.reset();
  global.reset();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
  testhost::DestroyWindow(hwnd);
}

// A late-bound client that forwards a message hands the previous procedure the wParam it was
// given: wParam is unsigned, so every 32-bit value comes back as it went, never sign-extended.
TEST_F(ServerTest, ALateBoundClientForwardsEveryThirtyTwoBitWParamUnchanged) {
  std::shared_ptr<ole::IClassFactory> factory;
  ASSERT_EQ(DllGetClassObject(kClsidGSubclass, kIidIClassFactory, &factory), S_OK);
  std::shared_ptr<ole::IDispatchObject> global;
  ASSERT_EQ(factory->CreateInstance(kIid_GSubclass, &global), S_OK);
  const HWND hwnd = testhost::CreateTestWindow({.proc = &RecordWParam});
  auto host = std::make_shared<HostClient>();
  host->global = global;
  std::vector<ole::Variant> args = {ole::Variant(host), Long{hwnd}, Long{WM_MENUSELECT}};
  global->Invoke(u"AttachMessage", ole::CallType::Method, args);
  for (const WPARAM wParam : {WPARAM{0xFFFFFFFF}, WPARAM{0x80000000}, WPARAM{0x7FFFFFFF},
                              WPARAM{0x90000005}, WPARAM{0}}) {
    ForwardedWParam() = 12345;
    SendMessage(hwnd, WM_MENUSELECT, wParam, 0);
    EXPECT_EQ(ForwardedWParam(), wParam);
  }
  // A host whose numbers are Doubles passes the same value as a positive number; it reaches
  // the previous procedure of the window last dispatched.
  ForwardedWParam() = 12345;
  std::vector<ole::Variant> forward = {Long{hwnd}, Long{WM_MENUSELECT}, ole::Variant(4294967295.0),
                                       Long{0}};
  global->Invoke(u"CallOldWindowProc", ole::CallType::Method, forward);
  EXPECT_EQ(ForwardedWParam(), WPARAM{0xFFFFFFFF});
  args = {ole::Variant(host), Long{hwnd}, Long{WM_MENUSELECT}};
  global->Invoke(u"DetachMessage", ole::CallType::Method, args);
  host->global.reset();
  global.reset();
  testhost::DestroyWindow(hwnd);
}

TEST_F(ServerTest, AKeyDeletedUnderAnOpenHandleAnswersKeyDeleted) {
  HKEY h = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, u"Gone\\Below", &h), ERROR_SUCCESS);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::RegistryKey), 1);
  EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, u"gone"), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(h, u"x", u"y"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, u"Gone", &h), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, u"Gone"), ERROR_FILE_NOT_FOUND);
  // A plain delete takes a key only once nothing is below it.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, u"Kept\\Below", &h), ERROR_SUCCESS);
  RegCloseKey(h);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, u"Kept"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, u"kept\\below"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, u"Kept\\Below"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, u"Kept"), ERROR_SUCCESS);
  EXPECT_EQ(testhost::RegistryContents(),
            (std::vector<std::string>{"HKCR\\CLSID", "HKCR\\Interface", "HKCR\\TypeLib"}));
}

}  // namespace
}  // namespace qelvra::test
