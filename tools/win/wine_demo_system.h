// The seam of the Windows demo (as backends/win/system.h): wine_demo.cpp sees platform/ and
// the test host, wine_demo_system.cpp sees <windows.h>; this header includes neither.
#pragma once

#include <cstdint>

namespace qelvra::demosys {

// Shows the form on the screen, in front, painted.
void ShowForm(std::int32_t hwnd);
// Once the menu loop that the next call starts has shown its popups and waits for input,
// saves a picture of the form with its open menus as a PNG file (the platform's own encoder)
// and ends the menu. Returns false when the loop never came or the picture was not written.
void ArmSnapshot(const char16_t* path, std::int32_t form);
bool SnapshotTaken();
// Opens the form's menu the way a user does from the keyboard (Alt and the mnemonic; a space
// opens the window menu), and runs the messages until the menu has closed again.
void OpenMenuByKey(std::int32_t form, char16_t mnemonic);

}  // namespace qelvra::demosys
