// Writes the reference of the type library Qelvra10 as Markdown, to the file named on the
// command line (docs/reference.md in the repository) or to standard output.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "qelvra10/typelib/reference_export.h"

int main(int argc, char** argv) {
  const std::string text = qelvra::typelib::ExportReference();
  if (argc < 2) {
    std::cout << text;
    return 0;
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << text;
  if (!file) {
    std::fprintf(stderr, "qelvra_reference: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
