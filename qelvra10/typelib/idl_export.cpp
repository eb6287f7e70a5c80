/*
 * Builds the IDL text by appending to one string, from the library header through forward
 * declarations, enumerations and interfaces to the classes. ExportIdl fixes that order, and the
 * writers for enumerations, interfaces and classes each end their block with a blank line. Small
 * helpers turn types, defaults and attributes into fragments; the code that joins the fragments
 * places the commas, because IDL attribute and parameter lists take none after the last entry.
 * Nothing is kept between calls, and the library is only read.
 */
#include "qelvra10/typelib/idl_export.h"

#include <cstdio>

#include "qelvra10/platform/variant.h"

namespace qelvra::typelib {
namespace {

std::string U8(std::u16string_view s) {
  return ole::ToUtf8(s);
}

// A GUID as IDL writes it: without the braces.
std::string Uuid(std::u16string_view guid) {
  // Only a fully braced text is trimmed: the 38 characters of a braced GUID become the 36 inside.
  // Text without both braces passes through unchanged.
  if (guid.size() > 2 && guid.front() == u'{' && guid.back() == u'}') {
    guid = guid.substr(1, guid.size() - 2);
  }
  return U8(guid);
}

std::string Hex(Long v) {
  char buf[16];
  // The cast prints a negative dispid as its two's-complement bits: -4 becomes 0xfffffffc. Ten
  // characters and the terminator fit the buffer.
  std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(v));
  return buf;
}

std::string TypeName(const TypeRef& t) {
  switch (t.kind) {
    case TypeKind::Void:
      return "void";
    case TypeKind::Boolean:
      return "VARIANT_BOOL";
    case TypeKind::Integer:
      return "short";
    case TypeKind::Long:
      return "long";
    case TypeKind::LongPtr:
      return "LONG_PTR";
    case TypeKind::Single:
      return "float";
    case TypeKind::String:
      return "BSTR";
    case TypeKind::Variant:
      return "VARIANT";
    case TypeKind::Object:
      return "IDispatch*";
    // Resolves through the Picture typedef that ExportIdl writes ahead of the interfaces.
    case TypeKind::Picture:
      return "Picture*";
    case TypeKind::OleColor:
      return "OLE_COLOR";
    case TypeKind::LongArray:
      return "SAFEARRAY(long)";
    case TypeKind::Enum:
      return U8(t.name);
    case TypeKind::Interface:
      return U8(t.name) + "*";
  }
  // Each case above returns, so this is reached only by a kind outside them.
  return "void";
}

std::string DefaultValue(const ole::Variant& v) {
  if (v.IsString()) return "\"" + U8(*v.AsString()) + "\"";
  if (v.IsObject()) return "0";  // Nothing
  // VARIANT_BOOL stores True as -1, not 1.
  if (v.Type() == ole::VarType::Boolean) return ole::CBool(v) ? "-1" : "0";
  return std::to_string(ole::CLng(v));
}

// Builds one parameter, for example "[in, optional, defaultvalue(0)] long lIndex", or "[in, out]
// long* ItemNumber" when byRef is set. A default is written only for an optional parameter.
std::string ParamText(const Param& p) {
  std::string attrs = p.byRef ? "in, out" : "in";
  if (p.optional) {
    attrs += ", optional";
    if (p.defaultValue) attrs += ", defaultvalue(" + DefaultValue(*p.defaultValue) + ")";
  }
  std::string type = p.paramArray ? "SAFEARRAY(VARIANT)*" : TypeName(p.type);
  if (p.byRef) type += "*";
  return "[" + attrs + "] " + type + " " + U8(p.name);
}

// Gives an empty string for empty help; callers test for that first, since a comma written around
// nothing would break the attribute list.
std::string HelpAttribute(std::u16string_view help) {
  return help.empty() ? std::string() : "helpstring(\"" + U8(help) + "\")";
}

// The id comes first, so each later attribute can bring its own leading comma. A getter with
// dispid 3 and no help gives "[id(0x00000003), propget]"; a plain method adds no kind attribute.
std::string FunctionAttributes(const Function& f) {
  std::string a = "id(" + Hex(f.dispid) + ")";
  switch (f.kind) {
    case InvokeKind::Method:
      break;
    case InvokeKind::PropertyGet:
      a += ", propget";
      break;
    case InvokeKind::PropertyLet:
      a += ", propput";
      break;
    case InvokeKind::PropertySet:
      a += ", propputref";
      break;
  }
  // vararg describes the last parameter, so only that one is looked at; the empty test must come
  // first because back() needs an element.
  if (!f.params.empty() && f.params.back().paramArray) a += ", vararg";
  if (!f.helpString.empty()) a += ", " + HelpAttribute(f.helpString);
  return "[" + a + "]";
}

// One entry: its attributes, then its declaration with one parameter a line. A dual
// interface's entry returns HRESULT and hands its result back through a last [out, retval]
// parameter; an event of a dispatch interface is a plain void call.
void WriteFunction(std::string& out, const Function& f, const std::string& indent, bool dual) {
  out += indent + FunctionAttributes(f) + "\n";
  out += indent + (dual ? "HRESULT " : "void ") + U8(f.name) + "(";
  std::vector<std::string> params;
  for (const auto& p : f.params) params.push_back(ParamText(p));
  // A Void result adds no parameter, so a dual entry with neither parameters nor result closes on
  // the same line.
  if (dual && f.result.kind != TypeKind::Void) {
    params.push_back("[out, retval] " + TypeName(f.result) + "* pRetVal");
  }
  if (params.empty()) {
    out += ");\n";
    return;
  }
  out += "\n";
  for (std::size_t i = 0; i < params.size(); ++i) {
    out += indent + "        " + params[i] + (i + 1 < params.size() ? ",\n" : ");\n");
  }
}

void WriteInterface(std::string& out, const Interface& iface) {
  out += "    [\n";
  if (iface.dispinterface) {
    // A dispatch interface takes neither a version nor nonextensible: the compiler refuses
    // both there.
    out += "      uuid(" + Uuid(iface.guid) + ")";
    if (!iface.helpString.empty()) out += ",\n      " + HelpAttribute(iface.helpString);
    // Optional attributes here bring the comma before them, because the list may end after any of
    // them.
    out += iface.hidden ? ",\n      hidden\n" : "\n";
    out += "    ]\n";
    out += "    dispinterface " + U8(iface.name) + " {\n";
    out += "        properties:\n";
    out += "        methods:\n";
    for (const auto& f : iface.functions) WriteFunction(out, f, "            ", false);
    out += "    };\n\n";
    return;
  }
  out += "      odl,\n";
  out += "      uuid(" + Uuid(iface.guid) + "),\n";
  out += "      version(1.0),\n";
  // Here the optional attributes carry a trailing comma instead: dual, nonextensible and
  // oleautomation follow in every case.
  if (!iface.helpString.empty()) out += "      " + HelpAttribute(iface.helpString) + ",\n";
  if (iface.hidden) out += "      hidden,\n";
  out += "      dual,\n";
  out += "      nonextensible,\n";
  out += "      oleautomation\n";
  out += "    ]\n";
  out += "    interface " + U8(iface.name) + " : IDispatch {\n";
  for (const auto& f : iface.functions) WriteFunction(out, f, "        ", true);
  out += "    };\n\n";
}

// The enumeration is named itself, under the same name as its typedef, so that the library
// holds one enumeration carrying the GUID; an anonymous enum would become an alias of a
// generated name, and the GUID would sit on the alias.
void WriteEnumeration(std::string& out, const Enumeration& e) {
  out += "    typedef [uuid(" + Uuid(e.guid) + "), version(1.0)";
  if (!e.helpString.empty()) out += ",\n             " + HelpAttribute(e.helpString);
  out += "]\n";
  out += "    enum " + U8(e.name) + " {\n";
  for (std::size_t i = 0; i < e.members.size(); ++i) {
    out += "        " + U8(e.members[i].name) + " = " + std::to_string(e.members[i].value) +
           (i + 1 < e.members.size() ? ",\n" : "\n");
  }
  out += "    } " + U8(e.name) + ";\n\n";
}

void WriteCoClass(std::string& out, const TypeLibrary& lib, const CoClass& c) {
  out += "    [\n";
  out += "      uuid(" + Uuid(c.guid) + "),\n";
  out += "      version(1.0)";
  if (!c.helpString.empty()) out += ",\n      " + HelpAttribute(c.helpString);
  if (c.control) out += ",\n      control";
  if (c.appObject) out += ",\n      appobject";
  if (c.noncreatable) out += ",\n      noncreatable";
  out += "\n    ]\n";
  out += "    coclass " + U8(c.name) + " {\n";
  for (const auto& i : c.interfaces) {
    // An entry that is both default and source becomes "[default, source]"; with neither flag the
    // brackets are left out.
    std::string attrs = i.isDefault ? "default" : "";
    if (i.isSource) attrs += attrs.empty() ? "source" : ", source";
    // The class knows its interfaces by name only, so the keyword comes from the library's own
    // list; a name not found there is written as "interface".
    const Interface* iface = nullptr;
    for (const auto& candidate : lib.interfaces) {
      if (candidate.name == i.name) iface = &candidate;
    }
    const char* kind = iface != nullptr && iface->dispinterface ? "dispinterface" : "interface";
    out += "        " + (attrs.empty() ? std::string() : "[" + attrs + "] ") + kind + " " +
           U8(i.name) + ";\n";
  }
  out += "    };\n\n";
}

}  // namespace

std::string ExportIdl(const TypeLibrary& lib) {
  std::string out;
  out += "// " + U8(lib.name) + " " + std::to_string(lib.major) + "." + std::to_string(lib.minor) +
         ": the published type library.\n";
  out += "// One source for both architectures: LONG_PTR is a long in the 32-bit library and\n";
  out += "// 64 bits wide in the 64-bit one, where message parameters carry addresses.\n\n";
  // IDispatch, IPictureDisp and OLE_COLOR come from the platform's own IDL; the library
  // still refers to the standard OLE types by importing their type library.
  out += "import \"oaidl.idl\";\n";
  out += "import \"ocidl.idl\";\n\n";
  out += "[\n";
  out += "  uuid(" + Uuid(lib.guid) + "),\n";
  out += "  version(" + std::to_string(lib.major) + "." + std::to_string(lib.minor) + "),\n";
  out += "  helpstring(\"" + U8(lib.name) + "\")\n";
  out += "]\n";
  out += "library " + U8(lib.name) + "\n{\n";
  out += "    importlib(\"stdole2.tlb\");\n\n";
  out += "    typedef [public] IPictureDisp Picture;\n\n";
  // Forward declarations let an entry name an interface whose body comes later in the library's
  // order.
  for (const auto& i : lib.interfaces) {
    out += std::string("    ") + (i.dispinterface ? "dispinterface " : "interface ") + U8(i.name) +
           ";\n";
  }
  out += "\n";
  // Enumerations go in full before the interfaces, whose parameters name them as types.
  for (const auto& e : lib.enumerations) WriteEnumeration(out, e);
  for (const auto& i : lib.interfaces) WriteInterface(out, i);
  for (const auto& c : lib.coclasses) WriteCoClass(out, lib, c);
  // The last class's blank line closes on the library's brace instead.
  out.pop_back();
  out += "};\n";
  return out;
}

}  // namespace qelvra::typelib
