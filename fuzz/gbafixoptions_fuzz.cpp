// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Fuzz target for the header fixer's command line and header stamping.
// Input: arguments separated by zero bytes. Whatever parses is stamped into a
// header made from the input's bytes, and the header is checked field by field.
#include "header.h"
#include "logo.h"
#include "options.h"
#include "require.h"
#include "romfile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The input cut at zero bytes into at most 32 arguments.
std::vector<std::string> splitarguments(const std::string &input) {
  std::vector<std::string> args;
  size_t start = 0;
  for (;;) {
    size_t zero = input.find('\0', start);
    args.push_back(input.substr(start, zero - start));
    if (zero == std::string::npos || args.size() == 32)
      return args;
    start = zero + 1;
  }
}

// The field holds text, zero-filled to its width.
bool holds(const unsigned char *field, size_t width, const std::string &text) {
  for (size_t i = 0; i < width; i++)
    if (field[i] != (i < text.size() ? static_cast<unsigned char>(text[i]) : 0))
      return false;
  return true;
}

// What an accepted command line must hold.
void checkoptions(const std::vector<std::string> &args, const fixoptions &options) {
  size_t paths = 0;
  for (const std::string &arg : args)
    paths += arg.size() > 1 && arg[0] == '-' ? 0 : 1;
  require(paths == 1, "accepted only with exactly one file name");
  require(!options.path.empty() && options.path[0] != '-', "the file name is a real name");
  require(!options.title || (!options.title->empty() && options.title->size() <= 12), "title of 1 to 12");
  require(!options.code || (!options.code->empty() && options.code->size() <= 4), "code of 1 to 4");
  require(!options.maker || (!options.maker->empty() && options.maker->size() <= 2), "maker of 1 to 2");
}

// Stamps a header made of the input's bytes and checks every byte of it.
void checkstamp(const std::string &input, const fixoptions &options) {
  unsigned char before[headersize], header[headersize];
  for (size_t i = 0; i < headersize; i++)
    before[i] = input.empty() ? static_cast<unsigned char>(i) : static_cast<unsigned char>(input[i % input.size()]);
  std::memcpy(header, before, headersize);
  stampheader(header, options);

  require(std::memcmp(header + logooffset, headerlogo, headerlogosize) == 0, "the logo is in place");
  require(header[fixedoffset] == fixedvalue, "the fixed byte is set");
  unsigned sum = 0x19;
  for (size_t i = titleoffset; i <= complementoffset; i++)
    sum += header[i];
  require((sum & 0xFF) == 0, "the complement makes the sum check zero");
  require(headercomplement(header) == header[complementoffset], "the complement is stable");
  require(options.title ? holds(header + titleoffset, 12, *options.title)
                        : std::memcmp(header + titleoffset, before + titleoffset, 12) == 0,
          "the title is set as asked or left");
  require(options.code ? holds(header + codeoffset, 4, *options.code)
                       : std::memcmp(header + codeoffset, before + codeoffset, 4) == 0,
          "the code is set as asked or left");
  require(options.maker ? holds(header + makeroffset, 2, *options.maker)
                        : std::memcmp(header + makeroffset, before + makeroffset, 2) == 0,
          "the maker is set as asked or left");
  require(header[versionoffset] == (options.version ? *options.version : before[versionoffset]),
          "the version is set as asked or left");
  require(std::memcmp(header, before, logooffset) == 0, "the entry point is left alone");
  require(std::memcmp(header + fixedoffset + 1, before + fixedoffset + 1, versionoffset - fixedoffset - 1) == 0,
          "the unit, device and reserved bytes are left alone");
  require(std::memcmp(header + complementoffset + 1, before + complementoffset + 1,
                      headersize - complementoffset - 1) == 0,
          "the bytes after the complement are left alone");
}

// The padded size for a file size taken from the input's first eight bytes.
void checkpadding(const std::string &input) {
  unsigned long long size = 0;
  for (size_t i = 0; i < input.size() && i < 8; i++)
    size = size << 8 | static_cast<unsigned char>(input[i]);
  size &= 0x7FFFFFFFFFFFFFFFull;  // a file size: at most the largest off_t
  unsigned long long padded = paddedsize(size);
  require(padded >= size && (padded & (padded - 1)) == 0, "padding reaches a power of two");
  require(size <= 1 || padded / 2 < size, "padding goes no further than the next power of two");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  std::vector<std::string> args = splitarguments(input);
  fixoptions options;
  std::string error;
  if (parseoptions(args, options, error)) {
    checkoptions(args, options);
    checkstamp(input, options);
  } else {
    require(!error.empty(), "a refused command line says why");
  }
  checkpadding(input);
  return 0;
}
