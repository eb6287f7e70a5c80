// Writes the library module's bitmap resources for the Windows builds: one BMP file for each ID
// in resources/identity.h, drawn by resources/bitmaps.cpp (the pictures the stand-in serves),
// and a resource script naming them, which windres compiles into every module of the library.
// Built and run on the build machine.
//   qelvra_bitmaps OUTDIR   -> OUTDIR/qelvra10_bitmaps.rc, OUTDIR/qelvra10_bitmap_ID.bmp
//
// A picture of at most 16 colours is stored with a 4-bit colour table, so that the loader's
// LR_LOADMAP3DCOLORS finds the greys in the table and maps them; any other as 24-bit pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "qelvra10/resources/bitmaps.h"

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<std::uint8_t> Bmp(const sim::Pixels& p) {
  std::vector<COLORREF> table;
  for (COLORREF c : p.data)
    if (std::find(table.begin(), table.end(), c) == table.end()) table.push_back(c);
  const bool indexed = table.size() <= 16;
  const std::uint32_t bits = indexed ? 4 : 24;
  const std::uint32_t stride = ((p.width * bits + 31) / 32) * 4;
  const std::uint32_t tableBytes = indexed ? 16 * 4 : 0;
  const std::uint32_t offset = 14 + 40 + tableBytes;
  const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(p.height);
  std::vector<std::uint8_t> out;
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageBytes);
  Put32(out, 0);
  Put32(out, offset);
  // BITMAPINFOHEADER, bottom-up rows, no compression.
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(p.width));
  Put32(out, static_cast<std::uint32_t>(p.height));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  // The whole table is written: a resource has no file header, so the loader finds the pixels
  // right after the colours the header counts.
  Put32(out, indexed ? 16 : 0);
  Put32(out, 0);
  if (indexed) {
    table.resize(16, 0);
    for (COLORREF c : table) {  // RGBQUAD: blue, green, red, 0
      out.push_back(static_cast<std::uint8_t>(c >> 16));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(0);
    }
  }
  for (int y = p.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < p.width; ++x) {
      const COLORREF c = p.At(x, y);
      if (indexed) {
        const auto index =
            static_cast<std::uint8_t>(std::find(table.begin(), table.end(), c) - table.begin());
        row[x / 2] |= x % 2 ? index : static_cast<std::uint8_t>(index << 4);
      } else {
        row[x * 3] = static_cast<std::uint8_t>(c >> 16);
        row[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
        row[x * 3 + 2] = static_cast<std::uint8_t>(c);
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qelvra_bitmaps OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::string script =
      "// The library module's bitmaps, written by tools/qelvra_bitmaps.cpp at build time.\n";
  for (Long id : {qelvra::kDesignBitmapId, qelvra::kCheckedPatternId, qelvra::kToolboxBitmapId}) {
    const auto pixels = qelvra::ResourceBitmap(id);
    if (!pixels) {
      std::fprintf(stderr, "qelvra_bitmaps: no picture for resource %d\n", static_cast<int>(id));
      return 1;
    }
    const std::string name = "qelvra10_bitmap_" + std::to_string(id) + ".bmp";
    const std::vector<std::uint8_t> bmp = Bmp(*pixels);
    if (!Write(dir + "/" + name, std::string(bmp.begin(), bmp.end()))) {
      std::fprintf(stderr, "qelvra_bitmaps: cannot write %s/%s\n", dir.c_str(), name.c_str());
      return 1;
    }
    script += std::to_string(id) + " BITMAP \"" + name + "\"\n";
  }
  if (!Write(dir + "/qelvra10_bitmaps.rc", script)) {
    std::fprintf(stderr, "qelvra_bitmaps: cannot write %s/qelvra10_bitmaps.rc\n", dir.c_str());
    return 1;
  }
  return 0;
}
