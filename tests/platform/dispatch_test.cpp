// Late-bound calls by name: properties, methods, by-reference arguments and 438.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"

namespace {

using ole::Variant;

// A host object with a read-write, a read-only and an indexed property and a method that
// writes back to its by-reference argument.
class Gauge : public ole::DispatchObject {
 public:
  // The handlers capture this, so they work on the members of this one object and are valid only
  // while it lives.
  Gauge() : DispatchObject(u"Gauge") {
    DefineProperty(
        u"Value", [this](auto) { return Variant(value_); },
        [this](auto, const Variant& v) { value_ = ole::CLng(v); });
    // Registered with a getter alone, which is why assigning to hWnd raises 438 in the second
    // test.
    DefineProperty(u"hWnd", [](auto) { return Variant(Long{0x10010}); });
    DefineProperty(
        u"Slot", [this](std::span<Variant> args) { return Variant(slots_.at(ole::CLng(args[0]))); },
        [this](std::span<Variant> args, const Variant& v) {
          // The index stays in args and the new value arrives separately as v, although the caller
          // of Invoke passes both in one array.
          slots_.at(ole::CLng(args[0])) = ole::CLng(v);
        });
    DefineMethod(u"Twice", [](std::span<Variant> args) {
      // Checked before args[0] is touched, since indexing an empty span is undefined. A call with
      // no arguments therefore ends in this error.
      if (args.size() != 1) ole::Raise(ole::kErrWrongArgumentCount);
      const Long doubled = 2 * ole::CLng(args[0]);
      args[0] = Variant(doubled);  // by reference
      return Variant(doubled);
    });
  }

 private:
  Long value_ = 7;
  std::array<Long, 2> slots_{};
};

// Runs the call and returns the number of the automation error it raises, or 0 when it finishes
// normally. Other exception types are not caught and fail the test.
Long ErrorOf(auto&& call) {
  try {
    call();
  } catch (const ole::AutomationError& e) {
    return e.Number();
  }
  return 0;
}

TEST(DispatchTest, PropertiesAndMethodsByNameWithoutRegardToCase) {
  Gauge g;
  EXPECT_EQ(ole::GetProperty(g, u"Value"), Variant(Long{7}));
  // The setter converts with CLng, so the text "12" is stored as a number and reads back as Long
  // 12.
  ole::SetProperty(g, u"VALUE", Variant(u"12"));
  EXPECT_EQ(ole::GetProperty(g, u"value"), Variant(Long{12}));
  EXPECT_EQ(ole::GetProperty(g, u"HWND"), Variant(Long{0x10010}));

  Variant index[] = {Variant(Long{1})};
  Variant letArgs[] = {Variant(Long{1}), Variant(5.0)};  // index, then the new value
  // Invoke is called directly because the SetProperty calls here pass only a value, with no index.
  // The Double 5.0 lands in slot 1 as Long 5.
  g.Invoke(u"Slot", ole::CallType::Let, letArgs);
  EXPECT_EQ(ole::GetProperty(g, u"Slot", index), Variant(Long{5}));

  Variant arg[] = {Variant(Integer{4})};
  EXPECT_EQ(ole::CallMethod(g, u"twice", arg), Variant(Long{8}));
  // The write-back replaces the whole Variant: the Integer 4 that went in is a Long 8 afterwards,
  // so the type changes too.
  EXPECT_EQ(arg[0], Variant(Long{8}));
  // The host reads a method as a property too: x = obj.Twice(3) sends both flags.
  Variant three[] = {Variant(Long{3})};
  EXPECT_EQ(ole::GetProperty(g, u"Twice", three), Variant(Long{6}));
  EXPECT_EQ(g.TypeName(), u"Gauge");
}

TEST(DispatchTest, MissingMembersAndReadOnlyAssignmentsRaise438) {
  Gauge g;
  try {
    ole::GetProperty(g, u"ScaleMode");
    FAIL() << "no error";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), ole::kErrNoSuchMember);
    EXPECT_EQ(e.Description(), u"Object doesn't support this property or method");
  }
  EXPECT_EQ(ErrorOf([&] { ole::CallMethod(g, u"ScaleX"); }), ole::kErrNoSuchMember);
  EXPECT_EQ(ErrorOf([&] { ole::SetProperty(g, u"hWnd", Variant(Long{1})); }),
            ole::kErrNoSuchMember);
  // Twice exists, but only as a method. Assigning to it gives the same error as a name that is not
  // defined at all.
  EXPECT_EQ(ErrorOf([&] { ole::SetProperty(g, u"Twice", Variant(Long{1})); }),
            ole::kErrNoSuchMember);
  // What a member raises reaches the caller unchanged.
  EXPECT_EQ(ErrorOf([&] { ole::CallMethod(g, u"Twice"); }), ole::kErrWrongArgumentCount);
  EXPECT_EQ(ErrorOf([&] { ole::SetProperty(g, u"Value", Variant(u"x")); }), ole::kErrTypeMismatch);
}

TEST(DispatchTest, ObjectsTravelInVariantsByIdentity) {
  // Both gauges hold equal state, so the comparisons below can tell them apart only by which
  // object they point to.
  auto a = std::make_shared<Gauge>();
  auto b = std::make_shared<Gauge>();
  const Variant va(std::static_pointer_cast<ole::IDispatchObject>(a));
  EXPECT_TRUE(va.IsObject());
  EXPECT_EQ(va.AsObject().get(), a.get());
  EXPECT_EQ(va, Variant(std::static_pointer_cast<ole::IDispatchObject>(a)));
  EXPECT_FALSE(va == Variant(std::static_pointer_cast<ole::IDispatchObject>(b)));
  // Asking a number for its object yields null and raises nothing.
  EXPECT_EQ(Variant(Long{1}).AsObject(), nullptr);
}

}  // namespace
