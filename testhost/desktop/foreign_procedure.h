// Another party's subclass of a window, made as such code makes it: through the platform's own
// procedure replacement (SetWindowLongPtr on Windows, the stand-in's SetWindowLong), a
// procedure that counts the messages it sees and hands each on to the procedure it found, and
// puts that one back when asked, without looking at what is on top of it.
#pragma once

#include "qelvra10/platform/win_window.h"

namespace testhost {

// Puts the procedure on top of the window; false when the window refuses or it is on already.
bool InstallForeignProcedure(HWND hWnd);
// Puts back the procedure it found when it was installed.
bool RestoreForeignProcedure(HWND hWnd);
// Whether it is the window's procedure now.
bool ForeignProcedureOnTop(HWND hWnd);
// The messages it saw on the window since it was installed; -1 when it never was.
int ForeignProcedureMessages(HWND hWnd);

}  // namespace testhost
