#include "qelvra10/typelib/reference_export.h"

#include <cstdio>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/variant.h"

namespace qelvra::typelib {
namespace {

std::string U8(std::u16string_view s) {
  return ole::ToUtf8(s);
}

std::string Hex(Long v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
  return buf;
}

// Hosts know a library interface by its class's name: _ISubclass is what ISubclass implements.
std::u16string_view Published(std::u16string_view name) {
  return !name.empty() && name.front() == u'_' ? name.substr(1) : name;
}

std::string TypeName(const TypeRef& t) {
  switch (t.kind) {
    case TypeKind::Void:
      return "";
    case TypeKind::Boolean:
      return "Boolean";
    case TypeKind::Integer:
      return "Integer";
    case TypeKind::Long:
      return "Long";
    case TypeKind::LongPtr:
      return "LONG_PTR";
    case TypeKind::Single:
      return "Single";
    case TypeKind::String:
      return "String";
    case TypeKind::Variant:
      return "Variant";
    case TypeKind::Object:
      return "Object";
    case TypeKind::Picture:
      return "Picture";
    case TypeKind::OleColor:
      return "OLE_COLOR";
    case TypeKind::LongArray:
      return "Long()";
    case TypeKind::Enum:
      return U8(t.name);
    case TypeKind::Interface:
      return U8(Published(t.name));
  }
  return "";
}

std::string DefaultText(const ole::Variant& v) {
  if (v.IsString()) return "\"" + U8(*v.AsString()) + "\"";
  if (v.IsObject()) return "Nothing";
  if (v.Type() == ole::VarType::Boolean) return ole::CBool(v) ? "True" : "False";
  return std::to_string(ole::CLng(v));
}

// Markdown table cells must not break on a bar.
std::string Cell(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string ParamText(const Param& p) {
  std::string s;
  if (p.optional) s += "[";
  if (p.paramArray) s += "ParamArray ";
  s += p.byRef ? "ByRef " : "ByVal ";
  s += U8(p.name) + " As " + (p.paramArray ? "Variant()" : TypeName(p.type));
  if (p.defaultValue) s += " = " + DefaultText(*p.defaultValue);
  if (p.optional) s += "]";
  return s;
}

// The entries of one name, in the library's order (a property's get, let and set).
std::vector<const Function*> EntriesOf(const Interface& iface, std::u16string_view name) {
  std::vector<const Function*> out;
  for (const auto& f : iface.functions) {
    if (f.name == name) out.push_back(&f);
  }
  return out;
}

std::string KindText(const std::vector<const Function*>& entries, bool event) {
  if (event) return "event";
  if (entries.front()->kind == InvokeKind::Method) return "method";
  bool get = false;
  bool let = false;
  bool set = false;
  for (const Function* f : entries) {
    get |= f->kind == InvokeKind::PropertyGet;
    let |= f->kind == InvokeKind::PropertyLet;
    set |= f->kind == InvokeKind::PropertySet;
  }
  std::string s = get && (let || set) ? "read/write property"
                  : get               ? "read-only property"
                                      : "write-only property";
  std::string parts;
  if (get) parts += "Get";
  if (let) parts += std::string(parts.empty() ? "" : ", ") + "Let";
  if (set) parts += std::string(parts.empty() ? "" : ", ") + "Set";
  return s + " (" + parts + ")";
}

// The member as a host declares a call to it: the get's signature for a property, and for a
// write-only one the let's, its new value shown after "=".
std::string Signature(const std::vector<const Function*>& entries) {
  const Function* f = entries.front();
  std::vector<Param> params = f->params;
  std::string value;
  if (f->kind == InvokeKind::PropertyLet || f->kind == InvokeKind::PropertySet) {
    value = " = " + ParamText(params.back());
    params.pop_back();
  }
  std::string s = U8(f->name);
  if (!params.empty() || f->kind == InvokeKind::Method) {
    s += "(";
    for (std::size_t i = 0; i < params.size(); ++i) {
      s += (i ? ", " : "") + ParamText(params[i]);
    }
    s += ")";
  }
  if (f->result.kind != TypeKind::Void) s += " As " + TypeName(f->result);
  return s + value;
}

void WriteErrors(std::string& out, const std::vector<const Function*>& entries) {
  std::vector<RaisedError> errors;
  for (const Function* f : entries) {
    for (const RaisedError& e : f->errors) {
      bool seen = false;
      for (const RaisedError& known : errors) seen |= known.number == e.number;
      if (!seen) errors.push_back(e);
    }
  }
  if (errors.empty()) {
    out += "- Errors: none of its own.\n";
    return;
  }
  out += "- Errors:\n";
  for (const RaisedError& e : errors) {
    const std::u16string text =
        e.description.empty() ? ole::StandardDescription(e.number) : std::u16string(e.description);
    const bool high = static_cast<std::uint32_t>(e.number) >= 0x80000000u;
    out += "  - " + std::to_string(e.number) + (high ? " (" + Hex(e.number) + ")" : "") + " \"" +
           U8(text) + "\"\n";
  }
}

void WriteMember(std::string& out, const Interface& iface,
                 const std::vector<const Function*>& entries, bool served) {
  const Function* f = entries.front();
  out += "### " + U8(f->name) + "\n\n";
  out += "`" + Signature(entries) + "`\n\n";
  for (const Function* e : entries) {
    if (e != f && e->kind != InvokeKind::Method) {
      out += "`" + Signature({e}) + "`\n\n";
    }
  }
  out += "- Kind: " + KindText(entries, iface.dispinterface) + "\n";
  out += "- DISPID: " + Hex(f->dispid) + "\n";
  if (!f->helpString.empty()) out += "- " + U8(f->helpString) + "\n";
  if (served && !iface.dispinterface) WriteErrors(out, entries);
  out += "\n";
}

void WriteInterface(std::string& out, const TypeLibrary& lib, const Interface& iface) {
  std::string title = U8(Published(iface.name));
  // What the library's own code answers for; a class hosts cannot create is one they implement.
  bool served = true;
  for (const auto& c : lib.coclasses) {
    for (const auto& i : c.interfaces) {
      if (i.name != iface.name) continue;
      title = U8(c.name) + (i.isSource ? " events" : "");
      served = !c.noncreatable;
    }
  }
  out += "## " + title + " (`" + U8(iface.name) + "`)\n\n";
  if (!iface.helpString.empty()) out += U8(iface.helpString) + "\n\n";
  out += std::string(iface.dispinterface ? "Dispatch interface" : "Dual interface") + " " +
         U8(iface.guid) + ".\n\n";
  std::vector<std::u16string_view> names;
  for (const auto& f : iface.functions) {
    bool seen = false;
    for (auto n : names) seen |= n == f.name;
    if (!seen) names.push_back(f.name);
  }
  for (auto name : names) WriteMember(out, iface, EntriesOf(iface, name), served);
}

void WriteEnumeration(std::string& out, const Enumeration& e) {
  out += "### " + U8(e.name) + "\n\n";
  if (!e.helpString.empty()) out += U8(e.helpString) + "\n\n";
  out += "GUID " + U8(e.guid) + ".\n\n";
  out += "| member | value |\n|---|---|\n";
  for (const auto& m : e.members) {
    out += "| `" + U8(m.name) + "` | " + std::to_string(m.value) + " |\n";
  }
  out += "\n";
}

void WriteClasses(std::string& out, const TypeLibrary& lib) {
  out += "## Classes\n\n";
  out += "| class | CLSID | kind | interfaces | description |\n|---|---|---|---|---|\n";
  for (const auto& c : lib.coclasses) {
    std::string kind = c.control        ? "control"
                       : c.appObject    ? "global class"
                       : c.noncreatable ? "not creatable"
                                        : "class";
    std::string ifaces;
    for (const auto& i : c.interfaces) {
      if (!ifaces.empty()) ifaces += ", ";
      ifaces += "`" + U8(i.name) + "`" + (i.isSource ? " (events)" : "");
    }
    out += "| " + U8(c.name) + " | " + U8(c.guid) + " | " + kind + " | " + ifaces + " | " +
           Cell(U8(c.helpString)) + " |\n";
  }
  out += "\n";
}

}  // namespace

std::string ExportReference(const TypeLibrary& lib) {
  const std::string version = std::to_string(lib.major) + "." + std::to_string(lib.minor);
  std::string out;
  out += "# " + U8(lib.name) + " " + version + " reference\n\n";
  out +=
      "<!-- Written by tools/qelvra_reference from the type library; do not edit by hand. "
      "Regenerate with `build/qelvra_reference docs/reference.md` or "
      "`QELVRA_UPDATE_GOLDEN=1 build/test_typelib`. -->\n\n";
  out += "Type library " + U8(lib.name) + " " + version + ", LIBID " + U8(lib.guid) + ".\n\n";
  out +=
      "Signatures are written as a host declares them: `ByRef` arguments are passed by "
      "reference (a script passes every argument that way), arguments in brackets are "
      "optional, with their default after `=`. `LONG_PTR` is a Long in the 32-bit library "
      "and 64 bits wide in the 64-bit one, with the same DISPIDs.\n\n";
  out +=
      "Errors are automation errors with a number, a source and a description. Besides "
      "the errors listed with each member, any call can raise 438 \"" +
      U8(ole::StandardDescription(ole::kErrNoSuchMember)) +
      "\" for a name the interface lacks, 449 \"" +
      U8(ole::StandardDescription(ole::kErrArgumentNotOptional)) + "\", 450 \"" +
      U8(ole::StandardDescription(ole::kErrWrongArgumentCount)) + "\", and 6 \"" +
      U8(ole::StandardDescription(ole::kErrOverflow)) + "\" or 13 \"" +
      U8(ole::StandardDescription(ole::kErrTypeMismatch)) +
      "\" when an argument does not convert to its type. Through COM a host error number n "
      "arrives as the HRESULT 0x800A0000 + n; the subclassing service's numbers are "
      "HRESULTs already.\n\n";
  out +=
      "**The form needs a menu bar.** Top-level items go onto the owner form's menu bar, which "
      "the control cannot make: on a form without one, AddItem and InsertItem still return "
      "the new row, but its item has no entry, shows nothing and raises no error. Give such "
      "a form one hidden menu of its own (a C++ program on a window of its own gets one from "
      "the host kit, `qelvra::MenuHost`).\n\n";
  out +=
      "**What the control asks of its container.** A container's failures are ignored where "
      "the control can go on without the service, so a missing one shows only by its "
      "symptom. The host kit (`qelvra10/host/menu_host.h`) gives every one of them.\n\n"
      "| service | what it is for | when it is missing |\n|---|---|---|\n"
      "| the site | everything below | loading reads the appearance only: no window, no menus, "
      "no events |\n"
      "| ambient `UserMode` | run time (True) or the form designer | at design time the "
      "control takes no window |\n"
      "| the parent form's `hwnd` | the window whose menu bar, menu messages and window menu "
      "the control uses | 438 at load |\n"
      "| the form's `ScaleMode`, `ScaleX`, `ScaleY` | ShowPopupMenu's point, from the form's "
      "scale to pixels | the popup shows at the client origin |\n"
      "| `ParentIsMDIForm` | one item table per MDI frame menu | taken as no MDI frame |\n"
      "| the form's `Controls` | the names SubClassMenu gives the rows as keys | rows without "
      "keys |\n"
      "| `TwipsPerPixelX`/`Y` | ShowPopupMenu's point in twips, for a target without a scale "
      "mode | the popup shows at the origin |\n"
      "| `ScreenHeight` | MenuItemsPerScreen where the platform gives no work area | 0 |\n"
      "| `PropertyChanged` | tells the container that a property changed | nothing is told "
      "|\n"
      "| the property bag (ReadProperties) | the saved appearance, and at run time the start: "
      "window, measuring surface, hook | after InitProperties alone the control has no "
      "window until StartAtRunTime |\n"
      "| the picture box `picTest` | BackgroundPicture is drawn through it | no background "
      "picture |\n\n";
  out +=
      "In the XP highlight style (`cspHighlightXP`) a checked entry without an icon shows a "
      "framed box and no tick. The standard style keeps the defaults stored forms rely on: "
      "black text (`HighlightForeColor` 0) on the system highlight colour, and a checked entry "
      "without an icon shows an empty sunken box while `TickIconIndex` is -1. Set "
      "`HighlightForeColor` to the system highlight-text colour (&H8000000E) and "
      "`TickIconIndex` to the tick image of the image list to make it readable.\n\n";
  out +=
      "**What a screen reader reads.** An owner-drawn entry holds no text of its own, so the "
      "item data of every entry the control makes or takes over (and of its additions to the "
      "window menu) points to a record that starts with the platform's `MSAAMENUINFO`: the "
      "signature 0xAA0DF00D, then the entry's text as the platform would show it, the "
      "mnemonic's `&` kept and the shortcut after a TAB (\"&Open...\\tCtrl+O\"). A screen "
      "reader names the entry by it, whether or not one was running when the entry was made; "
      "the text follows every change of the caption, and the record goes with the entry. "
      "`ItemData` stays the host's own number and is not the platform entry's item data; a "
      "host that reads entries itself finds the record there, and the control leaves the "
      "item data of the host's own entries alone.\n\n"
      "**Keyboard cues and high contrast.** With \"Underline access keys only when Alt is "
      "pressed\" the platform marks the entries of a menu opened by the mouse `ODS_NOACCEL`, and "
      "the control draws them without underlines; opened from the keyboard they are "
      "underlined. While a high-contrast theme is on, every highlight style draws in the "
      "theme's menu, menu text, highlight, highlight text and grey text colours instead of the "
      "appearance properties, without shadow or background picture, the XP box framed in the "
      "highlight text colour; icons are drawn as they are.\n\n";
  WriteClasses(out, lib);
  for (const auto& iface : lib.interfaces) WriteInterface(out, lib, iface);
  out += "## Enumerations\n\n";
  for (const auto& e : lib.enumerations) WriteEnumeration(out, e);
  out.pop_back();  // one line end at the end of the file
  return out;
}

}  // namespace qelvra::typelib
