// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "shell/searchpath.h"

#include <cctype>

namespace {

// Text without the blanks (spaces and tabs) at its start and end.
std::string withoutblanks(const std::string &text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos)
    return "";
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// An entry as a folder name to compare: without the blanks and quotes around it, without
// one backslash at its end, in lower case.
std::string comparable(const std::string &entry) {
  std::string name = withoutblanks(entry);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    name = name.substr(1, name.size() - 2);
  if (!name.empty() && name.back() == '\\')
    name.pop_back();
  for (char &c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Whether one of the entries of path names the folder.
bool namesfolder(const std::string &path, const std::string &folder) {
  const std::string wanted = comparable(folder);
  size_t start = 0;
  for (;;) {
    size_t end = path.find(';', start);
    size_t length = end == std::string::npos ? std::string::npos : end - start;
    if (comparable(path.substr(start, length)) == wanted)
      return true;
    if (end == std::string::npos)
      return false;
    start = end + 1;
  }
}

}  // namespace

std::string pathwithfolder(const std::string &path, const std::string &folder) {
  if (path.empty())
    return folder;
  if (namesfolder(path, folder))
    return path;
  return path.back() == ';' ? path + folder : path + ";" + folder;
}
