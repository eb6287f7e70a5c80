// What ResetDesktop takes from the scripted user on Windows (testhost/win/input_script.cpp):
// the steps left, the cursor position and the problems written down; and from the message
// trace (testhost/win/message_trace.cpp): its entries and its hooks.
#pragma once

namespace sim {

void ResetInputScript();
void ResetMessageTrace();

}  // namespace sim
