#include "qelvra10/com/control_win.h"

#include <cstring>
#include <vector>

#include "qelvra10/com/values_win.h"

namespace qelvra::com {

OleContainer::OleContainer(IOleClientSite* site) : site_(site) {}

OleContainer::~OleContainer() {
  Drop();
}

void OleContainer::Drop() {
  site_.Reset();
}

bool OleContainer::UserMode() const {
  const auto ambient = site_.As<IDispatch>(IID_IDispatch);
  if (!ambient) return true;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  VARIANT v;
  VariantInit(&v);
  bool userMode = true;
  if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none,
                                &v, nullptr, nullptr)) &&
      SUCCEEDED(VariantChangeType(&v, &v, 0, VT_BOOL))) {
    userMode = v.boolVal != VARIANT_FALSE;
  }
  VariantClear(&v);
  return userMode;
}

HWND OleContainer::SiteWindow() const {
  const auto window = site_.As<IOleInPlaceSite>(IID_IOleInPlaceSite);
  HWND hwnd = nullptr;
  if (!window || FAILED(window->GetWindow(&hwnd))) hwnd = nullptr;
  return hwnd;
}

std::intptr_t OleContainer::FormWindow() const {
  const HWND site = SiteWindow();
  if (site == nullptr || !IsWindow(site)) return 0;
  return reinterpret_cast<std::intptr_t>(GetAncestor(site, GA_ROOT));
}

bool OleContainer::FormIsMDIFrame() const {
  const HWND form = reinterpret_cast<HWND>(FormWindow());
  return form != nullptr && FindWindowExW(form, nullptr, L"MDIClient", nullptr) != nullptr;
}

namespace {
std::int32_t ScreenCaps(int index) {
  const HDC screen = GetDC(nullptr);
  const int n = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return n;
}
}  // namespace

std::int32_t OleContainer::PixelsPerInchX() const {
  return ScreenCaps(LOGPIXELSX);
}
std::int32_t OleContainer::PixelsPerInchY() const {
  return ScreenCaps(LOGPIXELSY);
}
std::int32_t OleContainer::ScreenHeightPixels() const {
  return GetSystemMetrics(SM_CYSCREEN);
}

void OleContainer::ExtentChanged(float widthTwips, float heightTwips) {
  // A twip is 1/1440 inch, a HIMETRIC unit 1/2540.
  extent_.cx = static_cast<LONG>(widthTwips * 2540.0f / 1440.0f + 0.5f);
  extent_.cy = static_cast<LONG>(heightTwips * 2540.0f / 1440.0f + 0.5f);
}

void OleContainer::PropertyChanged(std::u16string_view) {
  dirty_ = true;
}

bool SameValue(const Value& a, const Value& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Value::Kind::Single:
    case Value::Kind::Double:
      return a.d == b.d;
    case Value::Kind::LongLong:
      return a.ll == b.ll;
    case Value::Kind::String:
      return a.s == b.s;
    case Value::Kind::Object:
      return a.object == b.object;
    default:
      return a.i == b.i;
  }
}

Value PropertyBagStore::Read(std::u16string_view name, const Value& defaultValue) {
  const std::u16string key(name);
  VARIANT v;
  VariantInit(&v);
  // A key the bag does not hold is read as its default.
  if (FAILED(bag_->Read(const_cast<LPOLESTR>(W(key)), &v, log_))) return defaultValue;
  Value out;
  const HRESULT hr = ToValue(v, out);
  VariantClear(&v);
  if (FAILED(hr)) throw Error{13, {}, u"Type mismatch"};
  return out;
}

void PropertyBagStore::Write(std::u16string_view name, const Value& value,
                             const Value& defaultValue) {
  if (SameValue(value, defaultValue)) return;
  const std::u16string key(name);
  VARIANT v;
  VariantInit(&v);
  HRESULT hr = ToVariant(value, &v);
  if (SUCCEEDED(hr)) hr = bag_->Write(const_cast<LPOLESTR>(W(key)), &v);
  VariantClear(&v);
  if (FAILED(hr)) throw Error{hr, {}, {}};
}

Value StreamStore::Read(std::u16string_view name, const Value& defaultValue) {
  const auto it = values_.find(std::u16string(name));
  return it == values_.end() ? defaultValue : it->second;
}

void StreamStore::Write(std::u16string_view name, const Value& value, const Value& defaultValue) {
  if (SameValue(value, defaultValue)) return;
  values_[std::u16string(name)] = value;
}

namespace {

// The stream form: a signature and version, the number of entries, then each entry's name,
// kind and value. Numbers little-endian; texts as their UTF-16 length and units.
constexpr std::uint32_t kSignature = 0x30315651;  // "QV10"
constexpr std::uint32_t kStreamVersion = 1;

void Put(std::vector<std::uint8_t>& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put(out, &v, 4);
}
void PutText(std::vector<std::uint8_t>& out, const std::u16string& s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  Put(out, s.data(), s.size() * 2);
}

bool Take(IStream* in, void* p, ULONG n) {
  ULONG got = 0;
  return SUCCEEDED(in->Read(p, n, &got)) && got == n;
}
bool TakeU32(IStream* in, std::uint32_t& v) {
  return Take(in, &v, 4);
}
bool TakeText(IStream* in, std::u16string& s) {
  std::uint32_t n = 0;
  if (!TakeU32(in, n) || n > 0x10000) return false;
  s.resize(n);
  return n == 0 || Take(in, s.data(), n * 2);
}

std::vector<std::uint8_t> Serialise(const std::map<std::u16string, Value>& values) {
  std::vector<std::uint8_t> out;
  PutU32(out, kSignature);
  PutU32(out, kStreamVersion);
  std::uint32_t count = 0;
  for (const auto& [name, v] : values) {
    count += v.kind == Value::Kind::String || v.kind <= Value::Kind::Boolean ? 1 : 0;
  }
  PutU32(out, count);
  for (const auto& [name, v] : values) {
    if (v.kind != Value::Kind::String && v.kind > Value::Kind::Boolean) continue;
    PutText(out, name);
    const std::uint8_t kind = static_cast<std::uint8_t>(v.kind);
    Put(out, &kind, 1);
    switch (v.kind) {
      case Value::Kind::String:
        PutText(out, v.s);
        break;
      case Value::Kind::Single:
      case Value::Kind::Double:
        Put(out, &v.d, 8);
        break;
      case Value::Kind::LongLong:
        Put(out, &v.ll, 8);
        break;
      default:
        PutU32(out, static_cast<std::uint32_t>(v.i));
        break;
    }
  }
  return out;
}

}  // namespace

HRESULT StreamStore::Load(IStream* stream) {
  if (stream == nullptr) return E_POINTER;
  std::uint32_t signature = 0;
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  if (!TakeU32(stream, signature) || !TakeU32(stream, version) || !TakeU32(stream, count)) {
    return STG_E_READFAULT;
  }
  if (signature != kSignature || version != kStreamVersion || count > 1024) return E_FAIL;
  std::map<std::u16string, Value> values;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::u16string name;
    std::uint8_t kind = 0;
    if (!TakeText(stream, name) || !Take(stream, &kind, 1)) return STG_E_READFAULT;
    Value v;
    v.kind = static_cast<Value::Kind>(kind);
    bool ok = true;
    if (v.kind == Value::Kind::String) {
      ok = TakeText(stream, v.s);
    } else if (v.kind == Value::Kind::Single || v.kind == Value::Kind::Double) {
      ok = Take(stream, &v.d, 8);
    } else if (v.kind == Value::Kind::LongLong) {
      ok = Take(stream, &v.ll, 8);
    } else if (v.kind <= Value::Kind::Boolean) {
      std::uint32_t n = 0;
      ok = TakeU32(stream, n);
      v.i = static_cast<std::int32_t>(n);
    } else {
      return E_FAIL;
    }
    if (!ok) return STG_E_READFAULT;
    values[name] = v;
  }
  values_ = std::move(values);
  return S_OK;
}

HRESULT StreamStore::Save(IStream* stream) const {
  if (stream == nullptr) return E_POINTER;
  const std::vector<std::uint8_t> bytes = Serialise(values_);
  ULONG written = 0;
  const HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  if (FAILED(hr)) return hr;
  return written == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}

ULONG StreamStore::Size() const {
  return static_cast<ULONG>(Serialise(values_).size());
}

}  // namespace qelvra::com
