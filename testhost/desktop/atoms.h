// The desktop's global atom table, which names every window property, and the properties of a
// window by name: what a test of a property's user needs to see that it gives back what it
// took. On the stand-in the table is its own (16,384 string atoms, as the platform's); on
// Windows it is the platform's, shared with every program on the desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qelvra10/platform/win_window.h"

namespace testhost {

// The number of string atoms the table can hold (0xC000 to 0xFFFF).
constexpr int kGlobalAtomCapacity = 16384;

// The names of the window's properties (SetProp), in no particular order, less those the
// platform keeps on a window for itself (Wine's display driver's); empty for a handle that is
// no window.
std::vector<std::u16string> WindowPropertyNames(HWND hWnd);

// Whether the global atom table holds the name (in any case).
bool GlobalAtomExists(std::u16string_view name);

// How many string atoms of the global atom table are in use, by anyone.
int GlobalAtomsInUse();

// One more reference to the name's global atom, made when new: its number, 0 when the table is
// full. For a test that fills the table; each one is given back with DeleteGlobalAtom (the
// stand-in's reset empties its table too).
unsigned AddGlobalAtom(std::u16string_view name);
void DeleteGlobalAtom(unsigned atom);

}  // namespace testhost
