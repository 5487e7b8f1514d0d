// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "benchfiles.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

void writepattern(const std::string &path, unsigned long long size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0)
    throw std::runtime_error("cannot create " + path);
  std::vector<unsigned char> block(1 << 20);
  // The | 1 keeps zeros out: at i = 219 the sum is 1536, whose low byte is 0, and it becomes 1.
  for (size_t i = 0; i < block.size(); i++)
    block[i] = static_cast<unsigned char>(i * 7 + 3) | 1;
  for (unsigned long long done = 0; done < size;) {
    size_t count = static_cast<size_t>(size - done < block.size() ? size - done : block.size());
    ssize_t put = write(fd, block.data(), count);
    if (put <= 0)
      throw std::runtime_error("cannot write " + path);
    // A write may take fewer bytes than asked, so only what was put counts and the loop goes on
    // with the rest.
    done += static_cast<unsigned long long>(put);
  }
  close(fd);
}

void writesparse(const std::string &path, unsigned long long size) {
  // O_TRUNC drops old contents first, so ftruncate grows the file from nothing and its whole
  // length is a hole.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0)
    throw std::runtime_error("cannot create " + path);
  close(fd);
}

long long filesize(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

void removefile(const std::string &path) {
  // The result is ignored, so a missing file is no error.
  unlink(path.c_str());
}
