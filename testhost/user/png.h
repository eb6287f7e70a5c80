// Pictures of what a user would see: any bitmap or DC of the stand-in written to a PNG file,
// and PNG files read back for pictures and golden-image comparison.
#pragma once

#include <optional>
#include <string>

#include "qelvra10/platform/pixels.h"
#include "qelvra10/platform/types.h"

namespace testhost {

// The pixels of a DC's surface or of a bitmap; nullopt for any other handle.
std::optional<sim::Pixels> ReadPixels(Long dcOrBitmap);
// Writes a DC's surface or a bitmap as an 8-bit RGB PNG; false on failure.
bool SavePng(Long dcOrBitmap, const std::string& path);
bool SavePng(const sim::Pixels& pixels, const std::string& path);
// Reads a PNG file; transparent pixels are composed over white. nullopt on failure.
std::optional<sim::Pixels> LoadPngPixels(const std::string& path);

}  // namespace testhost
