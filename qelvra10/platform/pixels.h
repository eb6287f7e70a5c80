// A picture as plain pixels: how the library module's bitmap resources are stored, and what
// a picture of the screen is read back as.
#pragma once

#include <cstddef>
#include <vector>

#include "qelvra10/platform/types.h"

namespace sim {

// Pixels as COLORREF values (0x00BBGGRR), row by row from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> data;
  COLORREF At(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const Pixels&) const = default;
};

}  // namespace sim
