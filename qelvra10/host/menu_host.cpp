#include "qelvra10/host/menu_host.h"

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/host/property_store.h"
#include "qelvra10/host/window_form.h"
#include "qelvra10/host/window_site.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra {

namespace {

ole::Variant ToVariant(const Key& key) {
  if (key.IsRow()) return ole::Variant(static_cast<Long>(key.Row()));
  return ole::Variant(key.String());
}

ole::Variant ToVariant(const PropertyValue& value) {
  return std::visit([](const auto& v) { return ole::Variant(v); }, value.Value());
}

PropertyValue FromVariant(const ole::Variant& v) {
  switch (v.Type()) {
    case ole::VarType::Boolean:
      return PropertyValue(ole::CBool(v));
    case ole::VarType::Single:
    case ole::VarType::Double:
      return PropertyValue(ole::CDbl(v));
    case ole::VarType::String:
      return PropertyValue(*v.AsString());
    default:
      return PropertyValue(ole::CLngBits(v));
  }
}

// A window handle of the platform's headers is a pointer on 64-bit Windows, but its value is
// 32 bits wide there too (sign-extended), as the library's handles are.
HWND WindowOf(NativeHandle window) {
  return static_cast<HWND>(window.Value());
}

}  // namespace

// ---- text --------------------------------------------------------------------------------

Text::Text(const char* utf8) : text_(ole::FromUtf8(utf8 != nullptr ? utf8 : "")) {}
Text::Text(std::string_view utf8) : text_(ole::FromUtf8(utf8)) {}
Text::Text(const char8_t* utf8)
    : Text(utf8 != nullptr ? std::u8string_view(utf8) : std::u8string_view()) {}
Text::Text(std::u8string_view utf8)
    : text_(ole::FromUtf8(
          std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()))) {}
#ifdef _WIN32
Text::Text(const wchar_t* utf16)
    : Text(utf16 != nullptr ? std::wstring_view(utf16) : std::wstring_view()) {}
Text::Text(std::wstring_view utf16) : text_(utf16.begin(), utf16.end()) {}
#endif

std::string Text::Utf8() const {
  return ole::ToUtf8(text_);
}

std::int32_t ErrorNumber(const std::exception& error) noexcept {
  const auto* automation = dynamic_cast<const ole::AutomationError*>(&error);
  return automation != nullptr ? automation->Number() : 0;
}

// ---- the host ----------------------------------------------------------------------------

struct MenuHost::Impl : VurIdavEvents {
  std::function<void(std::int32_t&)> click, systemMenuClick, initPopupMenu;
  std::function<void(std::int32_t&, bool&, bool&)> itemHighlight, systemMenuItemHighlight;
  std::function<void()> menuExit, winIniChange, newMDIMenu;
  std::function<void(std::u16string&, std::u16string&, std::int32_t&, std::int32_t&,
                     std::u16string&, std::u16string&)>
      requestNewMenuDetails;

  void Click(Long& row) override {
    if (click) click(row);
  }
  void SystemMenuClick(Long& id) override {
    if (systemMenuClick) systemMenuClick(id);
  }
  void ItemHighlight(Long& row, bool& enabled, bool& separator) override {
    if (itemHighlight) itemHighlight(row, enabled, separator);
  }
  void SystemMenuItemHighlight(Long& id, bool& enabled, bool& separator) override {
    if (systemMenuItemHighlight) systemMenuItemHighlight(id, enabled, separator);
  }
  void MenuExit() override {
    if (menuExit) menuExit();
  }
  void InitPopupMenu(Long& parentRow) override {
    if (initPopupMenu) initPopupMenu(parentRow);
  }
  void WinIniChange() override {
    if (winIniChange) winIniChange();
  }
  void NewMDIMenu() override {
    if (newMDIMenu) newMDIMenu();
  }
  void RequestNewMenuDetails(std::u16string& caption, std::u16string& key, Long& icon,
                             Long& itemData, std::u16string& helpText,
                             std::u16string& tag) override {
    if (requestNewMenuDetails) requestNewMenuDetails(caption, key, icon, itemData, helpText, tag);
  }

  HWND hwnd = 0;
  HMENU madeBar = 0;
  host::PropertyStore store;
  std::shared_ptr<host::WindowSite> site;
  std::unique_ptr<VurIdav> control;
};

MenuHost::MenuHost(NativeHandle window, std::vector<Property> properties)
    : MenuHost(window, MenuHostOptions{true, false, std::move(properties)}) {}

MenuHost::MenuHost(NativeHandle window, MenuHostOptions options) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.hwnd = WindowOf(window);
  if (m.hwnd == 0 || !IsWindow(m.hwnd)) {
    ole::Raise(ole::kErrInvalidProcedureCall, u"MenuHost",
               u"MenuHost needs the handle of an existing window");
  }
  // The control's top-level items are entries of the window's menu bar; without a bar they
  // would have none. The host is the container here, so it gives the window an empty bar.
  if (options.userMode && GetMenu(m.hwnd) == 0) {
    m.madeBar = CreateMenu();
    if (m.madeBar != 0 && !SetMenu(m.hwnd, m.madeBar)) {
      DestroyMenu(m.madeBar);
      m.madeBar = 0;
    }
  }
  try {
    Start(options);
  } catch (...) {
    RemoveMadeBar();
    throw;
  }
}

void MenuHost::Start(const MenuHostOptions& options) {
  Impl& m = *impl_;
  for (const Property& p : options.properties) m.store.Store(p.name, ToVariant(p.value));
  auto form = std::make_shared<host::WindowForm>(
      m.hwnd, options.mdiFrame, host::WindowSite::kTwipsPerPixel, host::WindowSite::kTwipsPerPixel);
  m.site = std::make_shared<host::WindowSite>(std::move(form), options.userMode);
  m.control = std::make_unique<VurIdav>();
  m.control->SetSite(m.site);
  m.control->UserControl_ReadProperties(m.store);
  m.control->SetEventSink(&m);
}

MenuHost::~MenuHost() {
  Impl& m = *impl_;
  m.control->SetEventSink(nullptr);
  m.control->UserControl_Terminate();
  m.control.reset();
  RemoveMadeBar();
}

// The bar the host gave the window goes when the host does (with the window, if it went
// first).
void MenuHost::RemoveMadeBar() {
  Impl& m = *impl_;
  if (m.madeBar == 0) return;
  if (IsWindow(m.hwnd) && GetMenu(m.hwnd) == m.madeBar) SetMenu(m.hwnd, 0);
  if (IsMenu(m.madeBar)) DestroyMenu(m.madeBar);
  m.madeBar = 0;
}

std::int32_t MenuHost::Window() const {
  return impl_->hwnd;
}
bool MenuHost::MadeMenuBar() const {
  return impl_->madeBar != 0;
}
VurIdav& MenuHost::Control() {
  return *impl_->control;
}
const VurIdav& MenuHost::Control() const {
  return *impl_->control;
}

std::int32_t MenuHost::AddItem(Text caption, Text key, Text helpText, std::int32_t itemData,
                               Key parent, std::int32_t icon, bool checked, bool enabled) {
  const Long parentRow = parent.IsRow() ? parent.Row() : MenuIndex(parent);
  return Control().AddItem(std::move(caption).Utf16(), std::move(key).Utf16(),
                           std::move(helpText).Utf16(), itemData, parentRow, icon, checked,
                           enabled);
}

std::int32_t MenuHost::InsertItem(Text caption, Key before, Text key, Text helpText,
                                  std::int32_t itemData, std::int32_t icon, bool checked,
                                  bool enabled) {
  return Control().InsertItem(std::move(caption).Utf16(), ToVariant(before), std::move(key).Utf16(),
                              std::move(helpText).Utf16(), itemData, icon, checked, enabled);
}

void MenuHost::RemoveItem(Key key) {
  Control().RemoveItem(ToVariant(key));
}
void MenuHost::Clear() {
  Control().Clear();
}
std::int32_t MenuHost::Count() const {
  return Control().Count();
}
bool MenuHost::MenuExists(Key key) const {
  return Control().MenuExists(ToVariant(key));
}
std::int32_t MenuHost::MenuIndex(Key key) const {
  return Control().MenuIndex(ToVariant(key));
}
std::u16string MenuHost::MenuKey(std::int32_t row) const {
  return Control().MenuKey(row);
}
std::int32_t MenuHost::IDForIndex(Key key) const {
  return Control().IDForIndex(ToVariant(key));
}

std::u16string MenuHost::Caption(Key key) const {
  return Control().Caption(ToVariant(key));
}
void MenuHost::SetCaption(Key key, Text caption) {
  Control().SetCaption(ToVariant(key), caption.Utf16());
}
std::u16string MenuHost::HelpText(Key key) const {
  return Control().HelpText(ToVariant(key));
}
void MenuHost::SetHelpText(Key key, Text helpText) {
  Control().SetHelpText(ToVariant(key), std::move(helpText).Utf16());
}
std::u16string MenuHost::MenuTag(Key key) const {
  return Control().MenuTag(ToVariant(key));
}
void MenuHost::SetMenuTag(Key key, Text tag) {
  Control().SetMenuTag(ToVariant(key), std::move(tag).Utf16());
}
bool MenuHost::Enabled(Key key) {
  return Control().Enabled(ToVariant(key));
}
void MenuHost::SetEnabled(Key key, bool enabled) {
  Control().SetEnabled(ToVariant(key), enabled);
}
bool MenuHost::Checked(Key key) {
  return Control().Checked(ToVariant(key));
}
void MenuHost::SetChecked(Key key, bool checked) {
  Control().SetChecked(ToVariant(key), checked);
}
bool MenuHost::MenuDefault(Key key) const {
  return Control().MenuDefault(ToVariant(key));
}
void MenuHost::SetMenuDefault(Key key, bool isDefault) {
  Control().SetMenuDefault(ToVariant(key), isDefault);
}
std::int32_t MenuHost::ItemIcon(Key key) const {
  return Control().ItemIcon(ToVariant(key));
}
void MenuHost::SetItemIcon(Key key, std::int32_t icon) {
  Control().SetItemIcon(ToVariant(key), icon);
}
std::int32_t MenuHost::ItemData(Key key) const {
  return Control().ItemData(ToVariant(key));
}
void MenuHost::SetItemData(Key key, std::int32_t itemData) {
  Control().SetItemData(ToVariant(key), itemData);
}

void MenuHost::DrawMenuBar() {
  ::DrawMenuBar(impl_->hwnd);
}

std::int32_t MenuHost::ShowPopupMenu(Key parent, int x, int y, std::int32_t options) {
  // The form's scale is the window's pixels unless the program changed it.
  const auto& form = impl_->site->Form();
  const Long mode = form->ScaleMode();
  const auto inScale = [&](int v, bool horizontal) {
    return static_cast<float>(ole::ConvertScale(v, ole::vbPixels,
                                                mode == ole::vbUser ? ole::vbPixels : mode,
                                                horizontal, host::WindowSite::kTwipsPerPixel));
  };
  return Control().ShowPopupMenu(form, ToVariant(parent), inScale(x, true), inScale(y, false),
                                 options);
}

std::int32_t MenuHost::SystemMenuAppendItem(Text caption) {
  return Control().SystemMenuAppendItem(caption.Utf16());
}
void MenuHost::SystemMenuRestore() {
  Control().SystemMenuRestore();
}
void MenuHost::SubClassMenu(bool leaveTopLevelMenus) {
  Control().SubClassMenu(impl_->site->Form(), leaveTopLevelMenus);
}
void MenuHost::CheckForNewItems() {
  Control().CheckForNewItems();
}

void MenuHost::SetImageList(NativeHandle imageList) {
  Control().SetImageList(ole::Variant(ImageListFromPlatform(imageList.Value())));
}
void MenuHost::SetHighlightStyle(std::int32_t style) {
  Control().SetHighlightStyle(style);
}
void MenuHost::SetForeColor(std::uint32_t color) {
  Control().SetForeColor(static_cast<Long>(color));
}
void MenuHost::SetHighlightForeColor(std::uint32_t color) {
  Control().SetHighlightForeColor(static_cast<Long>(color));
}
void MenuHost::SetHighlightColor(std::uint32_t color) {
  Control().SetHighlightColor(static_cast<Long>(color));
}
void MenuHost::SetBorderColor(std::uint32_t color) {
  Control().SetBorderColor(static_cast<Long>(color));
}
void MenuHost::SetTickIconIndex(std::int32_t icon) {
  Control().SetTickIconIndex(icon);
}

std::vector<Property> MenuHost::SavedProperties() const {
  host::PropertyStore saved;
  Control().UserControl_WriteProperties(saved);
  std::vector<Property> properties;
  for (const auto& [name, value] : saved.Entries())
    properties.push_back({name, FromVariant(value)});
  return properties;
}

void MenuHost::OnClick(std::function<void(std::int32_t&)> handler) {
  impl_->click = std::move(handler);
}
void MenuHost::OnSystemMenuClick(std::function<void(std::int32_t&)> handler) {
  impl_->systemMenuClick = std::move(handler);
}
void MenuHost::OnItemHighlight(std::function<void(std::int32_t&, bool&, bool&)> handler) {
  impl_->itemHighlight = std::move(handler);
}
void MenuHost::OnSystemMenuItemHighlight(std::function<void(std::int32_t&, bool&, bool&)> handler) {
  impl_->systemMenuItemHighlight = std::move(handler);
}
void MenuHost::OnMenuExit(std::function<void()> handler) {
  impl_->menuExit = std::move(handler);
}
void MenuHost::OnInitPopupMenu(std::function<void(std::int32_t&)> handler) {
  impl_->initPopupMenu = std::move(handler);
}
void MenuHost::OnWinIniChange(std::function<void()> handler) {
  impl_->winIniChange = std::move(handler);
}
void MenuHost::OnNewMDIMenu(std::function<void()> handler) {
  impl_->newMDIMenu = std::move(handler);
}
void MenuHost::OnRequestNewMenuDetails(
    std::function<void(std::u16string&, std::u16string&, std::int32_t&, std::int32_t&,
                       std::u16string&, std::u16string&)>
        handler) {
  impl_->requestNewMenuDetails = std::move(handler);
}
void MenuHost::OnPropertyChanged(std::function<void(std::u16string_view)> handler) {
  impl_->site->SetPropertyChangedHandler(std::move(handler));
}

}  // namespace qelvra
