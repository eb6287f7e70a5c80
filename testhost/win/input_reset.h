// What ResetDesktop takes from the scripted user on Windows (testhost/win/input_script.cpp):
// the steps left, the cursor position and the problems written down.
#pragma once

namespace sim {

void ResetInputScript();

}  // namespace sim
