// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// File handling for the header fixer: reads and writes only the header, so
// the cost does not depend on the ROM's size (padding aside).
#include "romfile.h"

#include "header.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Closes a C stream when it goes out of scope.
struct fileholder {
  std::FILE *file;
  ~fileholder() {
    if (file) (void)std::fclose(file);  // only after a failure that is already reported
  }
};

// Appends 0xFF bytes from the end of the file up to newsize.
bool appendpadding(std::FILE *file, unsigned long long size, unsigned long long newsize) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  unsigned char block[4096];
  std::memset(block, 0xFF, sizeof block);
  while (size < newsize) {
    unsigned long long left = newsize - size;
    std::size_t count = left < sizeof block ? static_cast<std::size_t>(left) : sizeof block;
    if (std::fwrite(block, 1, count, file) != count) return false;
    size += count;
  }
  return true;
}

}  // namespace

unsigned long long paddedsize(unsigned long long size) {
  unsigned long long power = 1;
  while (power < size) power <<= 1;
  return power;
}

bool fixromfile(const fixoptions &options, std::string &error) {
  const std::string &path = options.path;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    error = "cannot open \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "\"" + path + "\" is not a regular file";
    return false;
  }
  unsigned long long size = static_cast<unsigned long long>(info.st_size);
  if (size < headersize) {
    error = "\"" + path + "\" is " + std::to_string(size) + " bytes, shorter than the " +
            std::to_string(headersize) + "-byte cartridge header";
    return false;
  }
  fileholder holder{std::fopen(path.c_str(), "r+b")};
  if (!holder.file) {
    error = "cannot open \"" + path + "\" for update: " + std::strerror(errno);
    return false;
  }
  unsigned char header[headersize];
  if (std::fread(header, 1, headersize, holder.file) != headersize) {
    error = "cannot read the header of \"" + path + "\"";
    return false;
  }
  stampheader(header, options);
  if (std::fseek(holder.file, 0, SEEK_SET) != 0 ||
      std::fwrite(header, 1, headersize, holder.file) != headersize) {
    error = "cannot write the header of \"" + path + "\"";
    return false;
  }
  if (options.pad && !appendpadding(holder.file, size, paddedsize(size))) {
    error = "cannot pad \"" + path + "\"";
    return false;
  }
  std::FILE *file = holder.file;
  holder.file = nullptr;
  if (std::fclose(file) != 0) {
    error = "cannot finish writing \"" + path + "\"";
    return false;
  }
  return true;
}
