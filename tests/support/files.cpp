// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "files.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <limits.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Gives tests real files to work on, with contents moved as raw bytes through binary streams.
// writebytes, readbytes and copyproject go through writefile and readfile, so a target that cannot
// be opened throws, while an unreadable source just comes back empty. Whoever calls maketempfolder
// must also call removetree. workingfolder changes the directory of the whole process, so its
// objects must be nested and end in reverse order.
std::string maketempfolder(const std::string &label) {
  const char *base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/velmora-" + label + "-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so it gets a writable copy with its own
  // closing zero.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  return name.data();
}

void removetree(const std::string &path) {
  // FTW_DEPTH visits a folder's contents before the folder, which remove can delete only when
  // empty. A failed remove returns nonzero and ends the walk there.
  nftw(path.c_str(), [](const char *name, const struct stat *, int, FTW *) { return remove(name); }, 16,
       FTW_DEPTH | FTW_PHYS);
}

void writefile(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path);
}

std::string readfile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writebytes(const std::string &path, const bytes &data) {
  writefile(path, std::string(data.begin(), data.end()));
}

bytes readbytes(const std::string &path) {
  std::string text = readfile(path);
  return bytes(text.begin(), text.end());
}

void copyproject(const std::string &from, const std::string &to) {
  // A file that is missing in from becomes an empty one in to.
  for (const char *name : {"main.cpp", "ee.dat"})
    writebytes(to + "/" + name, readbytes(from + "/" + name));
}

bool exists(const std::string &path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::string listfolder(const std::string &path) {
  std::vector<std::string> names;
  if (DIR *dir = opendir(path.c_str())) {
    while (dirent *entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..")
        names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string &name : names)
    list += (list.empty() ? "" : " ") + name;
  return list;
}

workingfolder::workingfolder(const std::string &path) {
  char here[PATH_MAX];
  if (getcwd(here, sizeof here) == nullptr || chdir(path.c_str()) != 0)
    throw std::runtime_error("cannot change to " + path);
  previous = here;
}

workingfolder::~workingfolder() {
  // A destructor must not throw, and going on would resolve relative paths in the wrong folder.
  if (chdir(previous.c_str()) != 0)
    std::abort();
}
