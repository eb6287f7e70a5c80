// The 20 entries of the popup the drawing benchmarks paint.
#pragma once

#include <iterator>

#include "qelvra10/platform/types.h"
#include "testhost/assets/demo_icons.h"

namespace bench_support {

// One entry of the popup: caption (with its shortcut after a tab), icon, state.
struct EntrySpec {
  const char16_t* caption;
  Long icon;
  bool checked;
  bool enabled;
};

// A popup as a real application has one: icons, shortcuts, two separators, a disabled entry,
// two checked ones (one with a tick), no default item (see BM_DrawDefaultItem for that).
inline constexpr EntrySpec kEntries[] = {
    {u"&New\tCtrl+N", -1, false, true},
    {u"&Open...\tCtrl+O", testhost::kIconOpen, false, true},
    {u"&Save\tCtrl+S", testhost::kIconSave, false, true},
    {u"Save &As...", -1, false, true},
    {u"-", -1, false, true},
    {u"Cu&t\tCtrl+X", testhost::kIconCut, false, true},
    {u"&Copy\tCtrl+C", testhost::kIconCopy, false, true},
    {u"&Paste\tCtrl+V", testhost::kIconPaste, false, false},
    {u"&Delete\tDel", -1, false, true},
    {u"-", -1, false, true},
    {u"&Find...\tCtrl+F", testhost::kIconFind, false, true},
    {u"Find &Next\tF3", -1, false, true},
    {u"&Replace...\tCtrl+H", -1, false, true},
    {u"&Go To...\tCtrl+G", -1, false, true},
    {u"Select &All\tCtrl+A", -1, false, true},
    {u"Time/&Date\tF5", -1, false, true},
    {u"&Word Wrap", -1, true, true},
    {u"&Status Bar", -1, true, true},
    {u"&Print...\tCtrl+P", testhost::kIconPrint, false, true},
    {u"E&xit\tAlt+F4", -1, false, true},
};
inline constexpr int kEntryCount = static_cast<int>(std::size(kEntries));
static_assert(kEntryCount == 20);

}  // namespace bench_support
