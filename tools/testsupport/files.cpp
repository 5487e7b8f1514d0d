// File helpers over std::filesystem and plain streams.
#include "files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

// Wraps file operations in stateless calls that take string paths; failing to make a temporary
// folder throws, while removal and existence checks swallow file system errors.
std::string maketempfolder(const std::string &label) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("velmora-" + label + "-XXXXXX")).string();
  // mkdtemp overwrites the six trailing X characters in place, so pattern then holds the real
  // folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

void removetree(const std::string &path) {
  std::error_code ignored;
  // A path that is already gone counts as success, so repeated cleanup is harmless.
  std::filesystem::remove_all(path, ignored);
}

bytes readbytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators keep whitespace bytes that formatted reads would skip.
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readtext(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writebytes(const std::string &path, const bytes &data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(data.data()), static_cast<std::streamsize>(data.size()));
}

void writetext(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool exists(const std::string &path) {
  std::error_code ignored;
  // An error during the lookup yields false.
  return std::filesystem::exists(path, ignored);
}
