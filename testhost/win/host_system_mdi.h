// The seam of the Windows test host's MDI windows (testhost/win/mdi.cpp sees platform/, and
// host_system_mdi.cpp sees <windows.h>); this header includes neither.
#pragma once

#include <cstdint>

#include "testhost/win/host_system.h"

namespace qelvra::hostsys {

// Registers the class of an MDI frame: its procedure hands every message on to DefFrameProc
// with the frame's MDI client. CreateHostWindow then makes frames of that class.
bool RegisterMDIFrameClass(const char16_t* className);
// The platform's MDI client (class MDICLIENT) filling the frame's client area.
Handle CreateMDIClient(Handle frame);
// Called with a child of ours that has just become its client's active child.
void SetMDIActivationNotice(void (*activated)(Handle child));
// A child of the test host's MDI child class (DefMDIChildProc), made by the client.
Handle CreateMDIChild(Handle client, const char16_t* title, std::int32_t left, std::int32_t top,
                      std::int32_t right, std::int32_t bottom);
void ActivateMDIChild(Handle client, Handle child);
Handle ActiveMDIChild(Handle client);
void DestroyMDIChild(Handle client, Handle child);

}  // namespace qelvra::hostsys
