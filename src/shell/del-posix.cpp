// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// del: removes files of the working directory by name or wildcard pattern.
#include "shell/builtins.h"

#include "shell/wildcard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the regular files and links whose names match; directories and special files stay.
int deletematching(const std::string &pattern) {
  DIR *dir = opendir(".");
  if (dir == nullptr) {
    std::fprintf(stderr, "del: .: %s\n", std::strerror(errno));
    return 1;
  }
  std::vector<std::string> names;
  while (dirent *entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != ".." && matchwildcard(pattern, name))
      names.push_back(name);
  }
  closedir(dir);

  int status = 0;
  for (const std::string &name : names) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0)
      continue;  // gone meanwhile
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
      continue;
    if (unlink(name.c_str()) != 0 && errno != ENOENT) {
      std::fprintf(stderr, "del: %s: %s\n", name.c_str(), std::strerror(errno));
      status = 1;
    }
  }
  return status;
}

}  // namespace

int deletefiles(const std::vector<std::string> &args) {
  if (args.empty()) {
    std::fprintf(stderr, "del: no file name given\n");
    return 1;
  }
  int status = 0;
  for (const std::string &pattern : args) {
    if (pattern.find_first_of("/\\") != std::string::npos) {
      std::fprintf(stderr, "del: %s: only names in the working directory are accepted\n", pattern.c_str());
      status = 1;
      continue;
    }
    if (deletematching(pattern) != 0)
      status = 1;
  }
  return status;
}
