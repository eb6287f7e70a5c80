// The COM server's seam to the library, on the stand-in: calls by dispatch identifier with the
// host's conversions, errors with their number, source and description (and the HRESULT a
// client sees), by-reference write-back, objects that cross and come back as themselves, and
// subclassing clients called through their own table with full-width message values.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qelvra10/com/bridge.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
using namespace qelvra::com;  // the names under test, as their own code uses them
namespace {

// Only the kind and the text are named; the initializer leaves the other fields at their defaults,
// so a string argument carries no number or object.
Value Str(std::u16string s) {
  return {.kind = Value::Kind::String, .s = std::move(s)};
}

class BridgeTest : public DesktopTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(com::LiveObjects(), 0);
    DesktopTest::TearDown();
  }
  static Error ErrorOf(Served& s, std::u16string_view name, CallKind kind,
                       std::vector<Value> args) {
    try {
      s.Invoke(s.IdOfName(name), kind, args);
    } catch (const Error& e) {
      return e;
    }
    ADD_FAILURE() << "no error";
    return {};
  }
};

TEST_F(BridgeTest, ControlCallsByIdentifierConvertWriteBackAndRaiseWithSource) {
  std::unique_ptr<Served> control = Create(ServedClass::VurIdav);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(com::LiveObjects(), 1);
  EXPECT_EQ(control->IdOfName(u"additem"), 0x6003004A);
  EXPECT_EQ(control->IdOfName(u"NoSuchMember"), -1);

  // A script passes numbers as it likes: the Double 0 is a parent index, "" a key.
  std::vector<Value> add = {
      Str(u"&File"), Str(u"file"), Str(u""), Value::Long(7), {.kind = Value::Kind::Double, .d = 0}};
  const Value index = control->Invoke(control->IdOfName(u"AddItem"), CallKind::Method, add);
  EXPECT_EQ(index.kind, Value::Kind::Long);
  EXPECT_EQ(index.i, 1);
  std::vector<Value> key = {Str(u"file")};
  EXPECT_EQ(control->Invoke(control->IdOfName(u"ItemData"), CallKind::Get, key).i, 7);

  std::vector<Value> version = {Value::Long(0), Value::Long(0), Value::Long(0)};
  control->Invoke(control->IdOfName(u"GetVersion"), CallKind::Method, version);
  EXPECT_EQ(version[0].i, 1);
  EXPECT_EQ(version[2].i, 49);

  const Error missing = ErrorOf(*control, u"MenuIndex", CallKind::Get, {Str(u"nothing")});
  EXPECT_EQ(missing.number, 9);
  EXPECT_EQ(missing.source, u"Qelvra10.cVurIdav");
  EXPECT_EQ(missing.description, u"Subscript out of range");
  EXPECT_EQ(static_cast<std::uint32_t>(ErrorHResult(missing.number)), 0x800A0009u);
  const Error mismatch = ErrorOf(*control, u"ItemData", CallKind::Let, {Str(u"file"), Str(u"x")});
  EXPECT_EQ(mismatch.number, 13);
  control.reset();
}

// An object of the client's, reached by name.
class Picture final : public Foreign {
 public:
  // Answers one name and raises 438 for every other, so a call the control makes beyond Handle
  // would show up as an error.
  Value Invoke(std::u16string_view name, CallKind, std::span<Value>) override {
    if (name == u"Handle") return Value::Long(0);
    throw Error{438, u"Picture", u"Object doesn't support this property or method"};
  }
  std::u16string TypeName() const override { return u"Picture"; }
  const void* Identity() const override { return this; }
};

TEST_F(BridgeTest, ClientObjectsComeBackAsThemselves) {
  std::unique_ptr<Served> control = Create(ServedClass::VurIdav);
  std::vector<Value> add = {Str(u"Alone")};
  control->Invoke(control->IdOfName(u"AddItem"), CallKind::Method, add);
  // objTo is by reference: what comes back is the caller's own object, not a copy of it.
  const auto form = std::make_shared<Picture>();
  std::vector<Value> show = {{.kind = Value::Kind::Object, .object = form},
                             Value::Long(1),
                             {.kind = Value::Kind::Single, .d = 0},
                             {.kind = Value::Kind::Single, .d = 0}};
  const Value chosen = control->Invoke(control->IdOfName(u"ShowPopupMenu"), CallKind::Method, show);
  EXPECT_EQ(chosen.i, 0);  // no submenu: nothing shown
  ASSERT_EQ(show[0].kind, Value::Kind::Object);
  // Compares the pointers, not the contents, so a new wrapper around the same picture would fail
  // here.
  EXPECT_EQ(show[0].object, form);
}

class Client final : public SubclassClient {
 public:
  std::int32_t MsgResponse() override { return 0; }  // consume
  void SetMsgResponse(std::int32_t) override {}
  std::intptr_t WindowProc(std::int32_t, std::int32_t iMsg, std::uintptr_t wParam,
                           std::intptr_t lParam) override {
    seen.push_back({iMsg, wParam, lParam});
    // The answer depends on the message, so the sender can tell that this client replied and that
    // neither direction lost any bits.
    return lParam + 1;
  }
  const void* Identity() const override { return this; }
  struct Seen {
    std::int32_t iMsg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };
  std::vector<Seen> seen;
};

TEST_F(BridgeTest, SubclassClientsGetFullWidthMessagesAndTheServiceErrors) {
  const HWND hwnd = testhost::CreateTestWindow({});
  const auto client = std::make_shared<Client>();
  AttachMessage(client, hwnd, WM_USER);
  const std::intptr_t wide = static_cast<std::intptr_t>(sizeof(void*) == 8 ? 0x123456789A : 0x1234);
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 5, wide), wide + 1);
  ASSERT_EQ(client->seen.size(), 1u);
  EXPECT_EQ(client->seen[0].wParam, 5u);
  EXPECT_EQ(client->seen[0].lParam, wide);

  try {
    AttachMessage(client, hwnd, WM_USER);
    ADD_FAILURE() << "attached twice";
  } catch (const Error& e) {
    EXPECT_EQ(static_cast<std::uint32_t>(e.number), 0x8004331Au);
    EXPECT_EQ(ErrorHResult(e.number), e.number);
    EXPECT_EQ(e.description, u"Message already handled by another class");
    EXPECT_EQ(e.source, u"Qelvra10.WindowProc");
  }
  DetachMessage(*client, hwnd, WM_USER);
  SendMessage(hwnd, WM_USER, 0, 0);
  EXPECT_EQ(client->seen.size(), 1u);
  testhost::DestroyWindow(hwnd);

  std::unique_ptr<Served> service = Create(ServedClass::GSubclass);
  EXPECT_EQ(service->IdOfName(u"CallOldWindowProc"), 0x60030003);
  EXPECT_EQ(service->Invoke(service->IdOfName(u"CurrentMessage"), CallKind::Get, {}).i, WM_USER);
}

}  // namespace
}  // namespace qelvra::test
