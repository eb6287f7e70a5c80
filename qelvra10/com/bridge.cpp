// The library's side of the seam: values, errors and objects of bridge.h turned into the
// library's own (ole::Variant, ole::AutomationError, ole::IDispatchObject) and back. This file
// sees the library's boundary only, never the platform's headers.
#include "qelvra10/com/bridge.h"

#include <cstdint>
#include <map>
#include <utility>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/container.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/resources/identity.h"
#include "qelvra10/subclass/gsubclass.h"
#include "qelvra10/subclass/isubclass.h"
#include "qelvra10/typelib/guids.h"
#include "qelvra10/typelib/server.h"
#include "qelvra10/typelib/type_library.h"
#include "qelvra10/typelib/vur_idav_dispatch.h"

namespace qelvra::com {
namespace {

using ole::Variant;

ole::Variant ToVariant(const Value& v);
Value ToValue(const ole::Variant& v);

// A client's object as the library sees one: calls by name go back across the seam.
class ForeignObject final : public ole::IDispatchObject {
 public:
  explicit ForeignObject(std::shared_ptr<Foreign> foreign) : foreign_(std::move(foreign)) {}

  Variant Invoke(std::u16string_view name, ole::CallType type, std::span<Variant> args) override {
    std::vector<Value> values;
    for (const Variant& a : args) values.push_back(ToValue(a));
    const CallKind kind = type == ole::CallType::Get   ? CallKind::Get
                          : type == ole::CallType::Let ? CallKind::Let
                                                       : CallKind::Method;
    Value result;
    try {
      result = foreign_->Invoke(name, kind, values);
    } catch (const Error& e) {
      throw ole::AutomationError(e.number, e.source, e.description);
    }
    // What the object left in its by-reference arguments.
    for (std::size_t i = 0; i < args.size(); ++i) args[i] = ToVariant(values[i]);
    return ToVariant(result);
  }
  std::u16string TypeName() const override { return foreign_->TypeName(); }

  const std::shared_ptr<Foreign>& Unwrap() const { return foreign_; }

 private:
  std::shared_ptr<Foreign> foreign_;
};

// One of the library's own objects handed to a client inside a Variant.
class LibraryObject final : public Foreign {
 public:
  explicit LibraryObject(std::shared_ptr<ole::IDispatchObject> object)
      : object_(std::move(object)) {}
  Value Invoke(std::u16string_view name, CallKind kind, std::span<Value> args) override;
  std::u16string TypeName() const override { return object_->TypeName(); }
  const void* Identity() const override { return object_.get(); }

 private:
  std::shared_ptr<ole::IDispatchObject> object_;
};

[[noreturn]] void Rethrow(const ole::AutomationError& e) {
  throw Error{e.Number(), e.Source(), e.Description()};
}

ole::Variant ToVariant(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Empty:
      return Variant();
    case Value::Kind::Null:
      return Variant::Null();
    case Value::Kind::Integer:
      return Variant(static_cast<Integer>(v.i));
    case Value::Kind::Long:
      return Variant(static_cast<Long>(v.i));
    case Value::Kind::LongLong:
      // The library's Variants hold 32 bits; a wider value is a Double, which the host's
      // conversions refuse with 6 when it does not fit a Long.
      if (v.ll >= INT32_MIN && v.ll <= INT32_MAX) return Variant(static_cast<Long>(v.ll));
      return Variant(static_cast<double>(v.ll));
    case Value::Kind::Single:
      return Variant(static_cast<float>(v.d));
    case Value::Kind::Double:
      return Variant(v.d);
    case Value::Kind::Boolean:
      return Variant(v.i != 0);
    case Value::Kind::String:
      return Variant(v.s);
    case Value::Kind::Object: {
      if (v.object == nullptr) return Variant(std::shared_ptr<ole::IDispatchObject>());
      return Variant(
          std::shared_ptr<ole::IDispatchObject>(std::make_shared<ForeignObject>(v.object)));
    }
    case Value::Kind::Error:
      return Variant(ole::ErrorValue{v.i});
    case Value::Kind::LongArray: {
      ole::LongArray a;
      a.lowerBound = v.lowerBound;
      a.items.assign(v.longs.begin(), v.longs.end());
      return Variant(std::move(a));
    }
    case Value::Kind::VariantArray: {
      ole::VariantArray a;
      a.lowerBound = v.lowerBound;
      for (const Value& item : v.items) a.items.push_back(ToVariant(item));
      return Variant(std::move(a));
    }
  }
  return Variant();
}

Value ToValue(const ole::Variant& v) {
  Value out;
  if (v.IsEmpty()) return out;
  if (v.IsNull()) return {.kind = Value::Kind::Null};
  if (v.IsMissing()) return Value::Missing();
  if (const std::u16string* s = v.AsString()) return {.kind = Value::Kind::String, .s = *s};
  if (v.IsObject()) {
    out.kind = Value::Kind::Object;
    const std::shared_ptr<ole::IDispatchObject> object = v.AsObject();
    if (auto* foreign = dynamic_cast<ForeignObject*>(object.get())) {
      out.object = foreign->Unwrap();
    } else if (object != nullptr) {
      out.object = std::make_shared<LibraryObject>(object);
    }
    return out;
  }
  if (const ole::LongArray* a = v.AsLongArray()) {
    return {.kind = Value::Kind::LongArray,
            .lowerBound = a->lowerBound,
            .longs = {a->items.begin(), a->items.end()}};
  }
  if (const ole::VariantArray* a = v.AsVariantArray()) {
    out.kind = Value::Kind::VariantArray;
    out.lowerBound = a->lowerBound;
    for (const Variant& item : a->items) out.items.push_back(ToValue(item));
    return out;
  }
  if (const ole::StringArray* a = v.AsStringArray()) {
    out.kind = Value::Kind::VariantArray;
    out.lowerBound = a->lowerBound;
    for (const std::u16string& item : a->items) {
      out.items.push_back({.kind = Value::Kind::String, .s = item});
    }
    return out;
  }
  switch (v.Type()) {
    case ole::VarType::Integer:
      return {.kind = Value::Kind::Integer, .i = ole::CInt(v)};
    case ole::VarType::Long:
      return Value::Long(ole::CLng(v));
    case ole::VarType::Single:
      return {.kind = Value::Kind::Single, .d = ole::CSng(v)};
    case ole::VarType::Double:
      return {.kind = Value::Kind::Double, .d = ole::CDbl(v)};
    case ole::VarType::Boolean:
      return {.kind = Value::Kind::Boolean, .i = ole::CBool(v) ? -1 : 0};
    case ole::VarType::Error:
      return {.kind = Value::Kind::Error, .i = ole::DISP_E_PARAMNOTFOUND};
    default:
      return out;
  }
}

Value LibraryObject::Invoke(std::u16string_view name, CallKind kind, std::span<Value> args) {
  std::vector<Variant> values;
  for (const Value& a : args) values.push_back(ToVariant(a));
  const ole::CallType type = kind == CallKind::Get   ? ole::CallType::Get
                             : kind == CallKind::Let ? ole::CallType::Let
                                                     : ole::CallType::Method;
  try {
    const Variant result = object_->Invoke(name, type, values);
    for (std::size_t i = 0; i < args.size(); ++i) args[i] = ToValue(values[i]);
    return ToValue(result);
  } catch (const ole::AutomationError& e) {
    Rethrow(e);
  }
}

ole::CallType ToCallType(CallKind kind) {
  return kind == CallKind::Get   ? ole::CallType::Get
         : kind == CallKind::Let ? ole::CallType::Let
                                 : ole::CallType::Method;
}

// Calls an entry of one of the library's objects with the client's values, and writes back
// what the member left in by-reference arguments.
template <typename Call>
Value CallWithValues(std::span<Value> args, Call call) {
  std::vector<Variant> values;
  for (const Value& a : args) values.push_back(ToVariant(a));
  try {
    const Variant result = call(std::span<Variant>(values));
    for (std::size_t i = 0; i < args.size(); ++i) args[i] = ToValue(values[i]);
    return ToValue(result);
  } catch (const ole::AutomationError& e) {
    Rethrow(e);
  }
}

// Hands each event to every connected sink, in order of connection, by the event's dispatch
// identifier; each sink's by-reference arguments, converted to the event's types, are what
// the next one sees and what the control reads back. A sink without a handler for the event
// (438) is skipped, as containers skip events their sink does not handle; any other error
// reaches the code that raised the event.
class SinkList final : public VurIdavEvents {
 public:
  void Add(std::shared_ptr<Foreign> sink) { sinks_.push_back(std::move(sink)); }
  void Remove(const void* identity) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
      if ((*it)->Identity() == identity) {
        sinks_.erase(it);
        return;
      }
    }
  }
  bool Empty() const { return sinks_.empty(); }

  void Click(Long& n) override { RaiseItem(dispidClick, n); }
  void SystemMenuClick(Long& n) override { RaiseItem(dispidSystemMenuClick, n); }
  void ItemHighlight(Long& n, bool& e, bool& sep) override {
    RaiseHighlight(dispidItemHighlight, n, e, sep);
  }
  void SystemMenuItemHighlight(Long& n, bool& e, bool& sep) override {
    RaiseHighlight(dispidSystemMenuItemHighlight, n, e, sep);
  }
  void MenuExit() override { RaiseNone(dispidMenuExit); }
  void InitPopupMenu(Long& n) override { RaiseItem(dispidInitPopupMenu, n); }
  void WinIniChange() override { RaiseNone(dispidWinIniChange); }
  void NewMDIMenu() override { RaiseNone(dispidNewMDIMenu); }
  void RequestNewMenuDetails(std::u16string& sCaption, std::u16string& sKey, Long& iIcon,
                             Long& lItemData, std::u16string& sHelptext,
                             std::u16string& sTag) override {
    Raise(
        dispidRequestNewMenuDetails,
        [&] {
          return std::vector<Value>{Text(sCaption),         Text(sKey),      Value::Long(iIcon),
                                    Value::Long(lItemData), Text(sHelptext), Text(sTag)};
        },
        [&](std::span<const Value> a) {
          sCaption = ole::CStr(ToVariant(a[0]));
          sKey = ole::CStr(ToVariant(a[1]));
          iIcon = ole::CLng(ToVariant(a[2]));
          lItemData = ole::CLng(ToVariant(a[3]));
          sHelptext = ole::CStr(ToVariant(a[4]));
          sTag = ole::CStr(ToVariant(a[5]));
        });
  }

 private:
  static Value Text(const std::u16string& s) { return {.kind = Value::Kind::String, .s = s}; }
  static Value Flag(bool b) { return {.kind = Value::Kind::Boolean, .i = b ? -1 : 0}; }

  // args() makes the event's arguments from the control's current values; back(a) stores what
  // a sink left in them. A sink disconnected by a handler is not called again; the list is
  // walked by position.
  template <typename Args, typename Back>
  void Raise(Long dispid, Args args, Back back) {
    for (std::size_t i = 0; i < sinks_.size(); ++i) {
      const std::shared_ptr<Foreign> sink = sinks_[i];
      std::vector<Value> a = args();
      try {
        sink->InvokeId(dispid, CallKind::Method, a);
      } catch (const Error& e) {
        if (e.number == ole::kErrNoSuchMember) continue;
        throw ole::AutomationError(e.number, e.source, e.description);
      }
      back(std::span<const Value>(a));
    }
  }
  void RaiseNone(Long dispid) {
    Raise(
        dispid, [] { return std::vector<Value>(); }, [](std::span<const Value>) {});
  }
  void RaiseItem(Long dispid, Long& n) {
    Raise(
        dispid, [&] { return std::vector<Value>{Value::Long(n)}; },
        [&](std::span<const Value> a) { n = ole::CLng(ToVariant(a[0])); });
  }
  void RaiseHighlight(Long dispid, Long& n, bool& enabled, bool& separator) {
    Raise(
        dispid,
        [&] {
          return std::vector<Value>{Value::Long(n), Flag(enabled), Flag(separator)};
        },
        [&](std::span<const Value> a) {
          n = ole::CLng(ToVariant(a[0]));
          enabled = ole::CBool(ToVariant(a[1]));
          separator = ole::CBool(ToVariant(a[2]));
        });
  }

  std::vector<std::shared_ptr<Foreign>> sinks_;
};

// The form of an ActiveX container that is not an automation object: its window is all the
// control can know of it. Every other member is one the object does not support.
class FormWindow final : public ole::IDispatchObject {
 public:
  explicit FormWindow(HWND hwnd) : hwnd_(hwnd) {}
  Variant Invoke(std::u16string_view name, ole::CallType type, std::span<Variant>) override {
    if (type == ole::CallType::Get && ole::LCase(name) == u"hwnd") return Variant(hwnd_);
    throw ole::AutomationError(ole::kErrNoSuchMember, u"",
                               u"Object doesn't support this property or method");
  }
  std::u16string TypeName() const override { return u"Form"; }

 private:
  HWND hwnd_;
};

// The control's site over the container the server found: the parent form is the top-level
// window of the in-place site; a designer's menu controls and the picture box are what such a
// container does not have.
class ContainerSite final : public ole::IControlSite {
 public:
  explicit ContainerSite(std::shared_ptr<Container> container) : container_(std::move(container)) {}

  bool UserMode() const override { return container_->UserMode(); }
  std::shared_ptr<ole::IDispatchObject> Parent() const override {
    const std::intptr_t form = container_->FormWindow();
    if (form == 0) return nullptr;
    return std::make_shared<FormWindow>(static_cast<HWND>(form));
  }
  bool ParentIsMDIForm() const override { return container_->FormIsMDIFrame(); }
  std::shared_ptr<ole::IDispatchObject> ParentControls() const override {
    if (container_->FormWindow() == 0) {
      throw ole::AutomationError(ole::kErrObjectVariableNotSet, u"",
                                 u"Object variable or With block variable not set");
    }
    throw ole::AutomationError(ole::kErrNoSuchMember, u"",
                               u"Object doesn't support this property or method");
  }
  HDC hDC() const override { return static_cast<HDC>(container_->Surface()); }
  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void SetWidth(float twips) override {
    width_ = twips;
    container_->ExtentChanged(width_, height_);
  }
  void SetHeight(float twips) override {
    height_ = twips;
    container_->ExtentChanged(width_, height_);
  }
  float TwipsPerPixelX() const override { return 1440.0f / PerInch(container_->PixelsPerInchX()); }
  float TwipsPerPixelY() const override { return 1440.0f / PerInch(container_->PixelsPerInchY()); }
  float ScreenHeight() const override {
    return static_cast<float>(container_->ScreenHeightPixels()) * TwipsPerPixelY();
  }
  void PropertyChanged(std::u16string_view name) override { container_->PropertyChanged(name); }
  std::u16string LibraryFileName() const override { return std::u16string(kLibraryName); }
  ole::LibraryVersion Version() const override { return kLibraryVersion; }
  HINSTANCE LibraryInstance() const override { return ThisModuleInstance(); }
  std::shared_ptr<ole::IDispatchObject> PicTest() const override { return nullptr; }

 private:
  static float PerInch(std::int32_t n) { return n > 0 ? static_cast<float>(n) : 96.0f; }
  std::shared_ptr<Container> container_;
  float width_ = 600;
  float height_ = 600;
};

// The container's store as the control's property bag. A value equal to its default is not
// stored.
class BagOf final : public ole::IPropertyBag {
 public:
  explicit BagOf(Bag& bag) : bag_(bag) {}
  Variant ReadProperty(std::u16string_view name, const Variant& defaultValue) override {
    try {
      return ToVariant(bag_.Read(name, ToValue(defaultValue)));
    } catch (const Error& e) {
      throw ole::AutomationError(e.number, e.source, e.description);
    }
  }
  void WriteProperty(std::u16string_view name, const Variant& value,
                     const Variant& defaultValue) override {
    try {
      bag_.Write(name, ToValue(value), ToValue(defaultValue));
    } catch (const Error& e) {
      throw ole::AutomationError(e.number, e.source, e.description);
    }
  }

 private:
  Bag& bag_;
};

template <typename F>
void Library(F f) {
  try {
    f();
  } catch (const ole::AutomationError& e) {
    Rethrow(e);
  }
}

std::shared_ptr<ole::IDispatchObject> MakeObject(std::u16string_view clsid) {
  std::shared_ptr<ole::IClassFactory> factory;
  if (FAILED(::DllGetClassObject(clsid, typelib::kIidIClassFactory, &factory))) return nullptr;
  std::shared_ptr<ole::IDispatchObject> object;
  if (FAILED(factory->CreateInstance(typelib::kIidIDispatch, &object))) return nullptr;
  return object;
}

class ServedVurIdav final : public Served {
 public:
  // A control used before any container starts it (a script's, made by CreateObject) has the
  // appearance of a new instance; InitNew or a load later sets it again.
  explicit ServedVurIdav(std::shared_ptr<ole::IDispatchObject> object)
      : object_(std::move(object)), dispatch_(dynamic_cast<typelib::VurIdavDispatch&>(*object_)) {
    dispatch_.Control().UserControl_InitProperties();
  }
  ~ServedVurIdav() override { dispatch_.Control().SetEventSink(nullptr); }

  std::int32_t IdOfName(std::u16string_view name) const override {
    return typelib::VurIdavDispatch::GetIDOfName(name);
  }
  Value Invoke(std::int32_t dispid, CallKind kind, std::span<Value> args) override {
    return CallWithValues(args, [&](std::span<Variant> a) {
      return dispatch_.InvokeById(dispid, ToCallType(kind), a);
    });
  }
  void Connect(std::shared_ptr<Foreign> sink) override {
    sinks_.Add(std::move(sink));
    dispatch_.Control().SetEventSink(&sinks_);
  }
  void Disconnect(const void* identity) override {
    sinks_.Remove(identity);
    if (sinks_.Empty()) dispatch_.Control().SetEventSink(nullptr);
  }

  void Sited(std::shared_ptr<Container> container) override {
    VurIdav& control = dispatch_.Control();
    control.SetSite(container ? std::make_shared<ContainerSite>(std::move(container)) : nullptr);
    // A container that sites the control only after starting it: it attaches now.
    if (started_ && control.Site() != nullptr) Library([&] { control.StartAtRunTime(); });
  }
  void InitNew() override {
    VurIdav& control = dispatch_.Control();
    Library([&] {
      control.UserControl_InitProperties();
      control.StartAtRunTime();
    });
    started_ = true;
  }
  void Load(Bag& bag) override {
    BagOf properties(bag);
    Library([&] { dispatch_.Control().UserControl_ReadProperties(properties); });
    started_ = true;
  }
  void Save(Bag& bag) override {
    BagOf properties(bag);
    Library([&] { dispatch_.Control().UserControl_WriteProperties(properties); });
  }
  void Paint() override {
    Library([&] { dispatch_.Control().UserControl_Paint(); });
  }
  void Close() override {
    Library([&] { dispatch_.Control().UserControl_Terminate(); });
    started_ = false;
  }

 private:
  std::shared_ptr<ole::IDispatchObject> object_;
  typelib::VurIdavDispatch& dispatch_;
  SinkList sinks_;
  bool started_ = false;
};

class ServedGSubclass final : public Served {
 public:
  explicit ServedGSubclass(std::shared_ptr<ole::IDispatchObject> object)
      : object_(std::move(object)) {}

  std::int32_t IdOfName(std::u16string_view name) const override {
    return typelib::DispIdOfName(Interface(), name);
  }
  Value Invoke(std::int32_t dispid, CallKind kind, std::span<Value> args) override {
    const std::u16string_view name = typelib::NameOfDispId(Interface(), dispid);
    if (name == u"CallOldWindowProc") return CallOldWindowProc(args);
    return CallWithValues(args, [&](std::span<Variant> a) {
      return object_->Invoke(name.empty() ? u"?" : name, ToCallType(kind), a);
    });
  }

 private:
  static const typelib::Interface& Interface() { return *typelib::FindInterface(u"_GSubclass"); }
  // The message values pass at full width: on 64-bit Windows lParam is an address.
  static Value CallOldWindowProc(std::span<Value> args) {
    if (args.size() != 4) throw Error{ole::kErrWrongArgumentCount, {}, {}};
    auto wide = [](const Value& v) -> std::int64_t {
      if (v.kind == Value::Kind::LongLong) return v.ll;
      try {
        return ole::CLng(ToVariant(v));
      } catch (const ole::AutomationError& e) {
        Rethrow(e);
      }
    };
    // wParam is unsigned: a 32-bit value (-1 from a Long, or 4294967295 from a Double) goes
    // on zero-extended, as the platform gave it.
    const auto unsignedWide = [](const Value& v) -> WPARAM {
      if (v.kind == Value::Kind::LongLong) return static_cast<WPARAM>(v.ll);
      try {
        return static_cast<WPARAM>(static_cast<std::uint32_t>(ole::CLngBits(ToVariant(v))));
      } catch (const ole::AutomationError& e) {
        Rethrow(e);
      }
    };
    const LRESULT r = GSubclass::CallOldWindowProc(
        static_cast<HWND>(wide(args[0])), static_cast<Long>(wide(args[1])), unsignedWide(args[2]),
        static_cast<LPARAM>(wide(args[3])));
    // A result that fits a Long is one, which every client (a script too) can take; on 64-bit
    // Windows a wider one (an address) stays 64 bits wide.
    if (r >= INT32_MIN && r <= INT32_MAX) return Value::Long(static_cast<std::int32_t>(r));
    return {.kind = Value::Kind::LongLong, .ll = static_cast<std::int64_t>(r)};
  }

  std::shared_ptr<ole::IDispatchObject> object_;
};

// The engine's client for one client of the seam.
class BridgeClient final : public ISubclass {
 public:
  explicit BridgeClient(std::shared_ptr<SubclassClient> client) : client_(std::move(client)) {}
  EMsgResponse MsgResponse() override { return static_cast<EMsgResponse>(client_->MsgResponse()); }
  void SetMsgResponse(EMsgResponse value) override { client_->SetMsgResponse(value); }
  LRESULT WindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam) override {
    return client_->WindowProc(hwnd, iMsg, wParam, lParam);
  }

 private:
  ~BridgeClient() override { DetachAllMessages(); }
  std::shared_ptr<SubclassClient> client_;
};

std::map<const void*, SubclassRef<BridgeClient>>& Clients() {
  static std::map<const void*, SubclassRef<BridgeClient>> clients;
  return clients;
}

void ForgetIfIdle(const void* identity) {
  const auto it = Clients().find(identity);
  if (it != Clients().end() && it->second->Attachments().empty()) Clients().erase(it);
}

}  // namespace

const Identities& Ids() {
  static const Identities ids = {
      .libId = typelib::kLibId,
      .libMajor = kTypeLibraryMajor,
      .libMinor = kTypeLibraryMinor,
      .clsidVurIdav = typelib::kClsidVurIdav,
      .iidVurIdav = typelib::kIid_VurIdav,
      .diidVurIdavEvents = typelib::kDiid__VurIdav,
      .clsidGSubclass = typelib::kClsidGSubclass,
      .iidGSubclass = typelib::kIid_GSubclass,
      .iidISubclass = typelib::kIid_ISubclass,
  };
  return ids;
}

std::unique_ptr<Served> Create(ServedClass cls) {
  if (cls == ServedClass::VurIdav) {
    std::shared_ptr<ole::IDispatchObject> object = MakeObject(typelib::kClsidVurIdav);
    if (object == nullptr) return nullptr;
    return std::make_unique<ServedVurIdav>(std::move(object));
  }
  std::shared_ptr<ole::IDispatchObject> object = MakeObject(typelib::kClsidGSubclass);
  if (object == nullptr) return nullptr;
  return std::make_unique<ServedGSubclass>(std::move(object));
}

void AttachMessage(const std::shared_ptr<SubclassClient>& client, std::int32_t hwnd,
                   std::int32_t iMsg) {
  const void* identity = client->Identity();
  auto [it, added] = Clients().try_emplace(identity);
  if (added) it->second = MakeSubclass<BridgeClient>(client);
  try {
    GSubclass::AttachMessage(*it->second, hwnd, iMsg);
  } catch (const ole::AutomationError& e) {
    ForgetIfIdle(identity);
    Rethrow(e);
  }
}

void DetachMessage(const SubclassClient& client, std::int32_t hwnd, std::int32_t iMsg) {
  const auto it = Clients().find(client.Identity());
  if (it == Clients().end()) return;
  GSubclass::DetachMessage(*it->second, hwnd, iMsg);
  ForgetIfIdle(client.Identity());
}

std::int32_t LongArgument(const Value& v) {
  try {
    if (v.kind == Value::Kind::LongLong) return ole::CLng(Variant(static_cast<double>(v.ll)));
    return ole::CLng(ToVariant(v));
  } catch (const ole::AutomationError& e) {
    Rethrow(e);
  }
}

void RaiseStandard(std::int32_t number) {
  try {
    ole::Raise(number);
  } catch (const ole::AutomationError& e) {
    Rethrow(e);
  }
}

long LiveObjects() {
  return typelib::LiveServerObjects();
}

void LockServer(bool lock) {
  std::shared_ptr<ole::IClassFactory> factory;
  if (SUCCEEDED(
          ::DllGetClassObject(typelib::kClsidGSubclass, typelib::kIidIClassFactory, &factory))) {
    factory->LockServer(lock);
  }
}

std::int32_t RegisterServer() {
  return ::DllRegisterServer();
}

std::int32_t UnregisterServer() {
  return ::DllUnregisterServer();
}

}  // namespace qelvra::com
