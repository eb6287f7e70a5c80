// Pictures as the host hands them out, and the hidden picture box that holds one with a
// persistent image and a DC of its own.
#pragma once

#include <memory>
#include <string>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/types.h"

namespace testhost {

constexpr Long kPicTypeNone = 0;
constexpr Long kPicTypeBitmap = 1;
constexpr int kTwipsPerPixel = 15;

// A picture object with `Handle` (its HBITMAP), `Width` and `Height` in HIMETRIC
// (pixels x 2540 / 96), `Type` 1 and `hPal` 0. It owns the bitmap and deletes it when the last
// reference goes. LoadPicture raises 53 for a missing file and 481 for one that is not a PNG.
std::shared_ptr<ole::IDispatchObject> LoadPicture(const std::string& path);
// A picture that takes over a bitmap of the caller's.
std::shared_ptr<ole::IDispatchObject> CreatePictureFromBitmap(HBITMAP bitmap);

// A picture box with `Picture` (get, let and set; Nothing clears it), `hDC` (its own memory DC,
// the persistent image), `AutoSize` (grows or shrinks to the picture when one is set),
// `AutoRedraw`, `BackColor`, `ScaleMode` (1 twips, 3 pixels), `ScaleWidth`, `ScaleHeight`,
// `Width`, `Height` (twips), `Visible` and `Cls`. Setting a value that is not a picture
// raises 424 (not an object) or 13 (an object that is not a picture).
std::shared_ptr<ole::IDispatchObject> CreatePictureBox(int widthPixels = 92,
                                                       int heightPixels = 100);

}  // namespace testhost
