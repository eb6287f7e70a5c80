// Dispatch identifiers of the item state and hierarchy members, kept beside the members so the
// type library binds each to the number hosts have compiled against.
#pragma once

#include "platform/types.h"

namespace qelvra::dispid {

// ---- item state ------------------------------------------------------------------------------
inline constexpr Long kCaption = static_cast<Long>(0x68030016);
// Each number is written out although the run falls by one per line from 0x68030016. Deriving one
// from its neighbour would renumber the rest whenever a line is inserted, and compiled hosts would
// then reach the wrong member.
inline constexpr Long kEnabled = static_cast<Long>(0x68030015);
inline constexpr Long kChecked = static_cast<Long>(0x68030014);
inline constexpr Long kHelpText = static_cast<Long>(0x68030013);
inline constexpr Long kItemIcon = static_cast<Long>(0x68030012);
inline constexpr Long kItemData = static_cast<Long>(0x68030011);
inline constexpr Long khPopupMenu = static_cast<Long>(0x68030010);

// ---- hierarchy -------------------------------------------------------------------------------
inline constexpr Long kPositionInMenu = static_cast<Long>(0x6803000F);
// The run carries on across the groups (khPopupMenu ends at 0x68030010), so a new number must be
// unused in the whole header, not just in its group.
inline constexpr Long kNextSibling = static_cast<Long>(0x6803000E);
inline constexpr Long kSiblingCount = static_cast<Long>(0x6803000D);
inline constexpr Long kHasChildren = static_cast<Long>(0x6803000C);
inline constexpr Long kFirstChild = static_cast<Long>(0x6803000B);
inline constexpr Long kParent = static_cast<Long>(0x6803000A);
inline constexpr Long kUltimateParent = static_cast<Long>(0x68030009);
inline constexpr Long kIndexForMenuHierarchyParamArray = static_cast<Long>(0x68030008);
inline constexpr Long kIndexForMenuHierarchy = static_cast<Long>(0x68030007);
// Steps out of the run with upper half 0x6003; the next line resumes at 0x68030006, right after
// 0x68030007.
inline constexpr Long kGetHierarchyForIndexPosition = static_cast<Long>(0x60030035);
inline constexpr Long kHierarchyPath = static_cast<Long>(0x68030006);

// ---- popup menus -----------------------------------------------------------------------------
inline constexpr Long kShowPopupMenu = static_cast<Long>(0x6003002B);
// The jump from 0x68030006 to 0x68030003 must stay, as closing it up would change a published
// number.
inline constexpr Long kMenuItemsPerScreen = static_cast<Long>(0x68030003);

// ---- system menu -----------------------------------------------------------------------------
inline constexpr Long kSystemMenuCaption = static_cast<Long>(0x68030019);
inline constexpr Long kSystemMenuCount = static_cast<Long>(0x68030018);
inline constexpr Long kSystemMenuRemoveItem = static_cast<Long>(0x60030030);
inline constexpr Long kSystemMenuAppendItem = static_cast<Long>(0x60030031);
inline constexpr Long kSystemMenuRestore = static_cast<Long>(0x60030032);
// Grouped here because SystemMenu also implements GetVersion, which copies kLibraryVersion and
// touches no menu.
inline constexpr Long kGetVersion = static_cast<Long>(0x6003002D);

}  // namespace qelvra::dispid
