// The host kit: owner-drawn menus on a window a program made itself, without COM and without a
// form designer.
//
//   HWND window = CreateWindowExW(...);            // any top-level window
//   qelvra::MenuHost menus(window);                 // sites the control on it and loads it
//   const auto file = menus.AddItem("&File", "file");
//   menus.AddItem("&Open...\tCtrl+O", "file.open", "Open a document", 0, file);
//   menus.AddItem("E&xit", "file.exit", "", 0, file);
//   menus.OnClick([&](std::int32_t& row) { if (row == menus.MenuIndex("file.exit")) ... });
//
// MenuHost is the control's container: it gives the control its site (the ambient UserMode,
// the parent form and its Controls, screen metrics, the property-changed notification, the
// library's identity), a form object for the window (hwnd, ScaleMode, ScaleX and ScaleY in the
// window's own pixels, an MDI frame when asked) and the property store the control is loaded
// from. The control's items go on the window's menu bar; a window without one is given an
// empty bar by the host (and has it taken away again when the host goes, if it is still the
// window's), so that its top-level items have entries. The program keeps its own message loop:
// the control raises Click for the WM_COMMAND of its entries, and of accelerators that carry
// an entry's command ID (IDForIndex).
//
// This header includes nothing but the standard library, so a program that includes the
// platform's own headers (windows.h) can include it beside them. Handles are taken as the
// program holds them (NativeHandle), text as UTF-8 or UTF-16 (Text), keys as row numbers or
// text (Key): a narrow string literal is text, never a Boolean.
//
// Every member raises the control's errors as ole::AutomationError, a std::runtime_error whose
// what() is the description; ErrorNumber() gives its number (9: no row has that key, 457: a
// duplicate key, 13 and 6: an argument that does not convert).
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qelvra {

class VurIdav;

// A handle as the program holds it: a window, image list or module handle of the platform's
// own headers (pointers there), or a number. Pointer-sized, so a 64-bit image list reaches the
// platform whole.
class NativeHandle {
 public:
  constexpr NativeHandle() = default;
  constexpr NativeHandle(std::nullptr_t) {}
  template <typename T>
  NativeHandle(T* pointer) : value_(reinterpret_cast<std::intptr_t>(pointer)) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) constexpr NativeHandle(T value)
      : value_(static_cast<std::intptr_t>(value)) {}

  constexpr std::intptr_t Value() const { return value_; }
  template <typename T>
  T* As() const {
    return reinterpret_cast<T*>(value_);
  }

 private:
  std::intptr_t value_ = 0;
};

// Text given to the host: UTF-8 (char, char8_t) or UTF-16 (char16_t, and wchar_t on Windows).
// A null pointer is empty text. A bool is refused at compile time.
class Text {
 public:
  Text() = default;
  Text(const char* utf8);
  Text(std::string_view utf8);
  Text(const std::string& utf8) : Text(std::string_view(utf8)) {}
  Text(const char8_t* utf8);
  Text(std::u8string_view utf8);
  Text(const char16_t* utf16) : text_(utf16 != nullptr ? utf16 : u"") {}
  Text(std::u16string_view utf16) : text_(utf16) {}
  Text(const std::u16string& utf16) : text_(utf16) {}
  Text(std::u16string&& utf16) : text_(std::move(utf16)) {}
#ifdef _WIN32
  Text(const wchar_t* utf16);
  Text(std::wstring_view utf16);
  Text(const std::wstring& utf16) : Text(std::wstring_view(utf16)) {}
#endif
  Text(bool) = delete;
  Text(std::nullptr_t) : Text() {}

  const std::u16string& Utf16() const& {
    return text_;
  }
  std::u16string&& Utf16() && {
    return std::move(text_);
  }
  std::string Utf8() const;

 private:
  std::u16string text_;
};

// What names a row: its 1-based row number, or the string key given to AddItem.
class Key {
 public:
  Key(std::int32_t row) : key_(row) {}
  template <typename T>
  requires(std::constructible_from<Text, T> && !std::integral<std::remove_cvref_t<T>>) Key(T&& key)
      : key_(Text(std::forward<T>(key)).Utf16()) {}
  Key(bool) = delete;

  bool IsRow() const { return std::holds_alternative<std::int32_t>(key_); }
  std::int32_t Row() const { return std::get<std::int32_t>(key_); }
  const std::u16string& String() const { return std::get<std::u16string>(key_); }

 private:
  std::variant<std::int32_t, std::u16string> key_;
};

// A stored property's value: a number, a Boolean, a Double or text.
class PropertyValue {
 public:
  template <std::integral T>
  requires(!std::same_as<T, bool>) PropertyValue(T number)
      : value_(static_cast<std::int32_t>(number)) {}
  template <typename T>
  requires std::is_enum_v<T> PropertyValue(T number) : value_(static_cast<std::int32_t>(number)) {}
  PropertyValue(bool flag) : value_(flag) {}
  PropertyValue(double number) : value_(number) {}
  template <typename T>
  requires(std::constructible_from<Text, T> && !std::integral<std::remove_cvref_t<T>>)
      PropertyValue(T&& text)
      : value_(Text(std::forward<T>(text)).Utf16()) {}

  const std::variant<std::int32_t, bool, double, std::u16string>& Value() const { return value_; }
  bool operator==(const PropertyValue&) const = default;

 private:
  std::variant<std::int32_t, bool, double, std::u16string> value_;
};

// A property as the control saves it: its name ("HighlightStyle", "ForeColor", ...) and value.
struct Property {
  Property(Text propertyName, PropertyValue propertyValue)
      : name(std::move(propertyName).Utf16()), value(std::move(propertyValue)) {}
  std::u16string name;
  PropertyValue value;
};

struct MenuHostOptions {
  // The ambient UserMode: true at run time. False (design time) leaves the window alone: the
  // control then only keeps its table and its design picture.
  bool userMode = true;
  // The window is an MDI frame whose first child window is its MDI client: the control keeps
  // one item table per frame menu (see SubClassMenu).
  bool mdiFrame = false;
  // The new instance's saved properties, as a form file would hold them; the names are the
  // control's ("HighlightStyle", "HForeColor", "TickIconIndex", ...). Anything not given keeps
  // the control's default.
  std::vector<Property> properties;
};

// The number of the control's error that `error` carries; 0 for any other exception.
std::int32_t ErrorNumber(const std::exception& error) noexcept;

class MenuHost {
 public:
  // Sites a new control on `window` (a top-level window of this thread) and loads it from the
  // options' properties: at run time it takes the window's menu messages from here on.
  // Raises 5 (Invalid procedure call or argument) when `window` is no window.
  explicit MenuHost(NativeHandle window, MenuHostOptions options = {});
  MenuHost(NativeHandle window, std::vector<Property> properties);
  // Terminates the control: its items, popups and hook go, the window keeps its own entries.
  ~MenuHost();
  MenuHost(const MenuHost&) = delete;
  MenuHost& operator=(const MenuHost&) = delete;

  // The window, as the library's 32-bit handle.
  std::int32_t Window() const;
  // Whether the host gave the window its (empty) menu bar.
  bool MadeMenuBar() const;

  // ---- items (rows are 1-based; a TAB in a caption starts the shortcut text; "-" is a line) --
  std::int32_t AddItem(Text caption, Text key = {}, Text helpText = {}, std::int32_t itemData = 0,
                       Key parent = 0, std::int32_t icon = -1, bool checked = false,
                       bool enabled = true);
  std::int32_t InsertItem(Text caption, Key before, Text key = {}, Text helpText = {},
                          std::int32_t itemData = 0, std::int32_t icon = -1, bool checked = false,
                          bool enabled = true);
  void RemoveItem(Key key);
  void Clear();
  std::int32_t Count() const;
  bool MenuExists(Key key) const;
  std::int32_t MenuIndex(Key key) const;
  std::u16string MenuKey(std::int32_t row) const;
  // The command ID of the item's entry (for an accelerator table).
  std::int32_t IDForIndex(Key key) const;

  std::u16string Caption(Key key) const;
  void SetCaption(Key key, Text caption);
  std::u16string HelpText(Key key) const;
  void SetHelpText(Key key, Text helpText);
  std::u16string MenuTag(Key key) const;
  void SetMenuTag(Key key, Text tag);
  bool Enabled(Key key);
  void SetEnabled(Key key, bool enabled);
  bool Checked(Key key);
  void SetChecked(Key key, bool checked);
  bool MenuDefault(Key key) const;
  void SetMenuDefault(Key key, bool isDefault);
  std::int32_t ItemIcon(Key key) const;
  void SetItemIcon(Key key, std::int32_t icon);
  std::int32_t ItemData(Key key) const;
  void SetItemData(Key key, std::int32_t itemData);

  // Redraws the window's menu bar after its top-level items changed.
  void DrawMenuBar();

  // ---- popups, the window menu, form menus -------------------------------------------------
  // Shows the submenu of `parent` as a context menu at (x, y) in the window's client pixels;
  // returns the chosen row (0 when the user dismissed it) after raising Click with it.
  // `options` takes the TPM_ alignment and button flags.
  std::int32_t ShowPopupMenu(Key parent, int x, int y, std::int32_t options = 0);
  // An entry of the program's own at the end of the window menu; SystemMenuClick gets its ID.
  std::int32_t SystemMenuAppendItem(Text caption);
  void SystemMenuRestore();
  // Takes over the window's own menu entries (they become owner-drawn rows); on an MDI frame
  // this also attaches to the MDI client, so the frame menu's changes are followed.
  void SubClassMenu(bool leaveTopLevelMenus = false);
  void CheckForNewItems();

  // ---- appearance --------------------------------------------------------------------------
  // The program's image list (it keeps the list alive while the control uses it).
  void SetImageList(NativeHandle imageList);
  // 0 standard, 1 button, 2 XP.
  void SetHighlightStyle(std::int32_t style);
  // Colours are COLORREF values (0x00BBGGRR) or system colours (0x80000000 | index).
  void SetForeColor(std::uint32_t color);
  void SetHighlightForeColor(std::uint32_t color);
  void SetHighlightColor(std::uint32_t color);
  void SetBorderColor(std::uint32_t color);
  void SetTickIconIndex(std::int32_t icon);
  // The control's properties as it saves them (what differs from its defaults).
  std::vector<Property> SavedProperties() const;

  // ---- events ------------------------------------------------------------------------------
  // One handler per event; an empty function removes it. The arguments are the control's, by
  // reference: what ItemHighlight assigns to `enabled` stays in the row, and the values
  // RequestNewMenuDetails leaves define the new row.
  void OnClick(std::function<void(std::int32_t& row)> handler);
  void OnSystemMenuClick(std::function<void(std::int32_t& id)> handler);
  void OnItemHighlight(
      std::function<void(std::int32_t& row, bool& enabled, bool& separator)> handler);
  void OnSystemMenuItemHighlight(
      std::function<void(std::int32_t& id, bool& enabled, bool& separator)> handler);
  void OnMenuExit(std::function<void()> handler);
  void OnInitPopupMenu(std::function<void(std::int32_t& parentRow)> handler);
  void OnWinIniChange(std::function<void()> handler);
  void OnNewMDIMenu(std::function<void()> handler);
  void OnRequestNewMenuDetails(
      std::function<void(std::u16string& caption, std::u16string& key, std::int32_t& icon,
                         std::int32_t& itemData, std::u16string& helpText, std::u16string& tag)>
          handler);
  // The control told its container that a property changed (a program may mark its settings
  // as modified).
  void OnPropertyChanged(std::function<void(std::u16string_view name)> handler);

  // The control itself, for the members this class does not forward (include
  // qelvra10/control/vur_idav.h, which a translation unit that sees windows.h cannot).
  VurIdav& Control();
  const VurIdav& Control() const;

 private:
  struct Impl;
  void Start(const MenuHostOptions& options);
  void RemoveMadeBar();
  std::unique_ptr<Impl> impl_;
};

}  // namespace qelvra
