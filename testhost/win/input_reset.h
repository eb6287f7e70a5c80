// What ResetDesktop takes from the message trace (testhost/win/message_trace.cpp): its entries
// and its hooks. (The scripted user's reset is in testhost/user/input_device.h.)
#pragma once

namespace testhost {

void ResetMessageTrace();

}  // namespace testhost
