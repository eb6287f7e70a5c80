// OLE Automation conversions (oleaut32), case mapping and text encodings of the user locale
// (the system half).
#include <windows.h>
// After windows.h, which it needs.
#include <oleauto.h>

#include <string>

#include "backends/win/system.h"

namespace qelvra::sys {

namespace {

// The one locale name that the conversions, case mapping and separator here share. It starts as
// the user's own at the first call, and the reference lets SetLocaleName replace it for all later
// calls.
std::u16string& CurrentLocale() {
  static std::u16string name = [] {
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH] = {};
    if (GetUserDefaultLocaleName(buffer, LOCALE_NAME_MAX_LENGTH) == 0)
      return std::u16string(u"en-US");
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
  }();
  return name;
}

LCID CurrentLcid() {
  const LCID lcid = LocaleNameToLCID(reinterpret_cast<const wchar_t*>(CurrentLocale().c_str()), 0);
  // A name with no identifier falls back to the user's default, so a conversion still has a locale
  // to work with.
  return lcid != 0 ? lcid : LOCALE_USER_DEFAULT;
}

VARTYPE TypeOf(Scalar::Kind kind) {
  switch (kind) {
    case Scalar::Kind::Empty:
      return VT_EMPTY;
    case Scalar::Kind::Null:
      return VT_NULL;
    case Scalar::Kind::Integer:
      return VT_I2;
    case Scalar::Kind::Long:
      return VT_I4;
    case Scalar::Kind::Single:
      return VT_R4;
    case Scalar::Kind::Double:
      return VT_R8;
    case Scalar::Kind::Boolean:
      return VT_BOOL;
    case Scalar::Kind::String:
      return VT_BSTR;
  }
  return VT_EMPTY;
}

// A VARIANT that clears itself.
struct OwnedVariant {
  VARIANT v;
  // VariantInit must come first: VariantClear reads the type tag to decide what to free, and an
  // unset tag would make it free garbage.
  OwnedVariant() { VariantInit(&v); }
  ~OwnedVariant() { VariantClear(&v); }
  // A copy would hold the same string pointer, and both destructors would free it.
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
};

}  // namespace

// Packs the scalar into a VARIANT, lets OLE Automation convert it under the current locale, and
// unpacks the result. Its rules therefore apply: the double 2.5 becomes the Long 2, since halves
// go to the even number, and 40000 does not fit an Integer and returns an overflow error.
std::int32_t ChangeType(const Scalar& in, Scalar::Kind target, Scalar* out) {
  OwnedVariant source;
  source.v.vt = TypeOf(in.kind);
  switch (in.kind) {
    case Scalar::Kind::Integer:
      source.v.iVal = static_cast<SHORT>(in.integer);
      break;
    case Scalar::Kind::Long:
      source.v.lVal = in.integer;
      break;
    case Scalar::Kind::Single:
      source.v.fltVal = static_cast<float>(in.real);
      break;
    case Scalar::Kind::Double:
      source.v.dblVal = in.real;
      break;
    case Scalar::Kind::Boolean:
      source.v.boolVal = in.integer != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case Scalar::Kind::String:
      // The length is passed explicitly, so zero characters inside the text survive. The VARIANT
      // owns the new string and frees it on every return.
      source.v.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(in.text.data()),
                                           static_cast<UINT>(in.text.size()));
      if (source.v.bstrVal == nullptr) return E_OUTOFMEMORY;
      break;
    default:
      break;
  }
  OwnedVariant result;
  // Booleans print as the words True and False, as the host prints them.
  const USHORT flags = target == Scalar::Kind::String ? VARIANT_ALPHABOOL : 0;
  const HRESULT hr =
      VariantChangeTypeEx(&result.v, &source.v, CurrentLcid(), flags, TypeOf(target));
  // On failure the caller's scalar is left untouched.
  if (FAILED(hr)) return hr;
  *out = Scalar{};
  // The input has been fully read by now, so in and out may be the same object.
  out->kind = target;
  switch (target) {
    case Scalar::Kind::Integer:
      out->integer = result.v.iVal;
      break;
    case Scalar::Kind::Long:
      out->integer = result.v.lVal;
      break;
    case Scalar::Kind::Single:
      out->real = result.v.fltVal;
      break;
    case Scalar::Kind::Double:
      out->real = result.v.dblVal;
      break;
    case Scalar::Kind::Boolean:
      // True is stored as -1, the platform's VARIANT_TRUE, and false as 0.
      out->integer = result.v.boolVal != VARIANT_FALSE ? -1 : 0;
      break;
    case Scalar::Kind::String:
      out->text.assign(reinterpret_cast<const char16_t*>(result.v.bstrVal),
                       SysStringLen(result.v.bstrVal));
      break;
    default:
      break;
  }
  return S_OK;
}

void SetLocaleName(std::u16string_view name) {
  CurrentLocale() = std::u16string(name);
}

std::u16string LocaleName() {
  return CurrentLocale();
}

std::u16string ThousandSeparator() {
  wchar_t buffer[8] = {};
  const int n = GetLocaleInfoEx(reinterpret_cast<const wchar_t*>(CurrentLocale().c_str()),
                                LOCALE_STHOUSAND, buffer, 8);
  // The count includes the terminator: a comma gives 2 and a result of length 1. A count of 1 is
  // an empty separator and 0 a failure; both return an empty string.
  if (n <= 1) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(n - 1));
}

namespace {

std::u16string Map(const wchar_t* locale, DWORD flags, std::u16string_view s) {
  // LCMapStringEx rejects a length of zero, so empty text is answered here.
  if (s.empty()) return {};
  const auto* in = reinterpret_cast<const wchar_t*>(s.data());
  // The first call measures and the second fills. With an explicit input length the count has no
  // terminator, so it is exactly the size of the result.
  const int n =
      LCMapStringEx(locale, flags, in, static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr, 0);
  // If the mapping fails, the text comes back as it was instead of being lost.
  if (n <= 0) return std::u16string(s);
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  LCMapStringEx(locale, flags, in, static_cast<int>(s.size()),
                reinterpret_cast<wchar_t*>(out.data()), n, nullptr, nullptr, 0);
  return out;
}

}  // namespace

// Linguistic casing follows the current locale: under tr-TR a small i becomes the dotted capital
// İ, not I.
std::u16string MapCase(std::u16string_view s, bool upper) {
  return Map(reinterpret_cast<const wchar_t*>(CurrentLocale().c_str()),
             (upper ? LCMAP_UPPERCASE : LCMAP_LOWERCASE) | LCMAP_LINGUISTIC_CASING, s);
}

std::u16string UpperInvariant(std::u16string_view s) {
  return Map(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, s);
}

// Folds to lower case, whatever SetLocaleName has set. Keys to be compared must all come from this
// function; one from UpperInvariant would not match.
std::u16string FoldInvariant(std::u16string_view s) {
  return Map(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, s);
}

std::u16string Utf8ToUtf16(std::string_view s) {
  if (s.empty()) return {};
  // Lengths are in bytes here and UTF-16 units in the result: the bytes C3 A9 give the single unit
  // é. With flags of 0, malformed bytes turn into replacement characters and do not fail the call.
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()),
                      reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  if (s.empty()) return {};
  const auto* in = reinterpret_cast<const wchar_t*>(s.data());
  // Measured first because the size varies: a euro sign is one unit and three bytes, a surrogate
  // pair two units and four bytes.
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, in, static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, in, static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace qelvra::sys
