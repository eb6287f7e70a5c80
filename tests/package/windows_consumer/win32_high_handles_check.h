// The seam between the two halves of the high-handles program: the half that sees windows.h
// makes the platform's objects, the other checks what the library made of them.
#pragma once

#include <cstdint>

#include <qelvra10/host/menu_host.h>

// Checks that the control of `host` reaches the image list `list` (a comctl32 pointer, given
// to the host as it is) whole, also when it comes as a Double as COM's 64-bit integers do, and
// that the module handle `module` reaches the platform whole. Prints what fails; 0 when all is
// well.
int CheckHighHandles(qelvra::MenuHost& host, std::intptr_t list, int iconSize, int images,
                     std::intptr_t module);
