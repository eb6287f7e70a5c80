// The seam between the COM server and the library. The server's files include the platform's
// own headers (windows.h, oleauto.h), whose names and macros collide with the library's
// boundary declarations; the library's adapter (bridge.cpp) includes only the library. This
// header includes neither: values, errors and objects cross it in plain C++ types.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelvra::com {

enum class CallKind { Get, Let, Method };

class Foreign;

// A Variant as it crosses the seam: the automation types the library's members take.
struct Value {
  enum class Kind : std::uint8_t {
    Empty,
    Null,
    Integer,       // i
    Long,          // i
    LongLong,      // ll: a pointer-sized message value of the 64-bit library
    Single,        // d
    Double,        // d
    Boolean,       // i: 0 or -1
    String,        // s
    Object,        // object (null: Nothing)
    Error,         // i: the SCODE; DISP_E_PARAMNOTFOUND for a left-out argument
    LongArray,     // longs, from lowerBound
    VariantArray,  // items, from lowerBound
  };
  Kind kind = Kind::Empty;
  std::int32_t i = 0;
  std::int64_t ll = 0;
  double d = 0;
  std::u16string s;
  std::shared_ptr<Foreign> object;
  std::int32_t lowerBound = 0;
  std::vector<std::int32_t> longs;
  std::vector<Value> items;

  static Value Long(std::int32_t v) { return {.kind = Kind::Long, .i = v}; }
  static Value Missing() { return {.kind = Kind::Error, .i = kParamNotFound}; }
  static constexpr std::int32_t kParamNotFound = static_cast<std::int32_t>(0x80020004u);
};

// An automation error on its way to the client: what IErrorInfo and EXCEPINFO carry.
struct Error {
  std::int32_t number = 0;  // the host's number (9, 457, ...) or an HRESULT (0x8004331B)
  std::u16string source;
  std::u16string description;
};

// The HRESULT a client sees for an error number: a host error n is 0x800A0000 + n; a number
// that is already a failure code stands as it is.
constexpr std::int32_t ErrorHResult(std::int32_t number) {
  return number < 0
             ? number
             : static_cast<std::int32_t>(0x800A0000u | static_cast<std::uint32_t>(number & 0xFFFF));
}

// An object of the client's (a form, an image list, an event sink, an ISubclass client),
// reached by member name. Invoke throws Error; by-reference arguments are written back into
// args. Identity tells two wrappers of the same object apart from two objects.
class Foreign {
 public:
  virtual ~Foreign() = default;
  virtual Value Invoke(std::u16string_view name, CallKind kind, std::span<Value> args) = 0;
  // The member of that dispatch identifier (an event sink's, whose identifiers the event
  // interface gives); 438 for an object that is reached by name only.
  virtual Value InvokeId(std::int32_t dispid, CallKind kind, std::span<Value> args) {
    (void)dispid, (void)kind, (void)args;
    throw Error{438, {}, {}};
  }
  virtual std::u16string TypeName() const = 0;
  virtual const void* Identity() const = 0;
};

// A client of the subclassing service that implements ISubclass's own table of functions:
// the service calls it directly, not by name.
class SubclassClient {
 public:
  virtual ~SubclassClient() = default;
  virtual std::int32_t MsgResponse() = 0;
  virtual void SetMsgResponse(std::int32_t value) = 0;
  virtual std::intptr_t WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::uintptr_t wParam,
                                   std::intptr_t lParam) = 0;
  virtual const void* Identity() const = 0;
};

// The control's container as the server reaches it through OLE: the ambient values and the
// windows of the in-place site. Handles travel as integers.
class Container {
 public:
  virtual ~Container() = default;
  // Ambient UserMode: true at run time (and when the container does not say).
  virtual bool UserMode() const = 0;
  // The top-level window that holds the in-place site's window; 0 while there is none.
  virtual std::intptr_t FormWindow() const = 0;
  // Whether that window is an MDI frame (it has an MDI client window).
  virtual bool FormIsMDIFrame() const = 0;
  // The surface the control paints on while it is drawn; 0 otherwise.
  virtual std::intptr_t Surface() const = 0;
  // Screen pixels per inch, and the screen's height in pixels.
  virtual std::int32_t PixelsPerInchX() const = 0;
  virtual std::int32_t PixelsPerInchY() const = 0;
  virtual std::int32_t ScreenHeightPixels() const = 0;
  // The control's extent changed (twips), or one of its properties did.
  virtual void ExtentChanged(float widthTwips, float heightTwips) = 0;
  virtual void PropertyChanged(std::u16string_view name) = 0;
};

// A store of saved properties (the container's property bag or the server's stream form).
// Read returns defaultValue for a key not stored; both throw Error.
class Bag {
 public:
  virtual ~Bag() = default;
  virtual Value Read(std::u16string_view name, const Value& defaultValue) = 0;
  virtual void Write(std::u16string_view name, const Value& value, const Value& defaultValue) = 0;
};

// One object the library serves: the control or the subclassing service.
class Served {
 public:
  virtual ~Served() = default;
  // The member's dispatch identifier, names compared without regard to case; -1 for none.
  virtual std::int32_t IdOfName(std::u16string_view name) const = 0;
  // Throws Error. args in the caller's order (a Let's new value last); by-reference arguments
  // are written back into args.
  virtual Value Invoke(std::int32_t dispid, CallKind kind, std::span<Value> args) = 0;
  // The control's events go to every sink connected, in the order of connection.
  virtual void Connect(std::shared_ptr<Foreign> sink) { (void)sink; }
  virtual void Disconnect(const void* identity) { (void)identity; }

  // The control's life in a container (the service ignores them). Sited gives the container
  // (null: taken from its site); InitNew and Load start a new or a saved instance, and at run
  // time in a form they attach to it; a control sited only after either attaches then. Paint
  // draws the design-time look on the container's current surface. Close takes everything
  // down. All but Sited throw Error.
  virtual void Sited(std::shared_ptr<Container> container) { (void)container; }
  virtual void InitNew() {}
  virtual void Load(Bag& bag) { (void)bag; }
  virtual void Save(Bag& bag) { (void)bag; }
  virtual void Paint() {}
  virtual void Close() {}
};

enum class ServedClass { VurIdav, GSubclass };

// The identities the server answers to, in registry form ("{...}"), from the type library.
struct Identities {
  std::u16string_view libId;
  std::int32_t libMajor = 0;
  std::int32_t libMinor = 0;
  std::u16string_view clsidVurIdav;
  std::u16string_view iidVurIdav;
  std::u16string_view diidVurIdavEvents;
  std::u16string_view clsidGSubclass;
  std::u16string_view iidGSubclass;
  std::u16string_view iidISubclass;
};
const Identities& Ids();
std::unique_ptr<Served> Create(ServedClass cls);

// GSubclass's AttachMessage and DetachMessage for a client called through its own table.
void AttachMessage(const std::shared_ptr<SubclassClient>& client, std::int32_t hwnd,
                   std::int32_t iMsg);
void DetachMessage(const SubclassClient& client, std::int32_t hwnd, std::int32_t iMsg);

// An argument as a Long, converted as the library converts its arguments: 13 for a value
// that is no number, 6 for one outside a Long's range.
std::int32_t LongArgument(const Value& v);
// Raises the library's error of that number (91, 13, 449, 450, ...) as its members raise it.
[[noreturn]] void RaiseStandard(std::int32_t number);

// Objects made by the library that are alive (and clients holding the server locked).
long LiveObjects();
void LockServer(bool lock);

// The library's registration of its classes, interfaces and type library (HRESULTs), written
// where HKEY_CLASSES_ROOT points: the server redirects it for a per-user registration.
std::int32_t RegisterServer();
std::int32_t UnregisterServer();

}  // namespace qelvra::com
