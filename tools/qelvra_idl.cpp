// Writes the type library Qelvra10 as IDL text, to the file named on the command line or to
// standard output.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "qelvra10/typelib/idl_export.h"

int main(int argc, char** argv) {
  const std::string idl = qelvra::typelib::ExportIdl();
  if (argc < 2) {
    std::cout << idl;
    return 0;
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << idl;
  if (!file) {
    std::fprintf(stderr, "qelvra_idl: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
