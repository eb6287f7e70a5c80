// How a subclassing client wants the message in progress handled relative to the window's
// previous procedure.
#pragma once

#include "qelvra10/platform/types.h"

namespace qelvra {

enum EMsgResponse : Long {
  // The previous procedure is not called; the client's result is the message's result.
  emrConsume = 0,
  // The previous procedure runs after the client and its result is the message's result.
  emrPostProcess = 1,
  // The previous procedure runs before the client; the client's result is the message's result.
  emrPreprocess = 2,
};

}  // namespace qelvra
