// A temporary folder for a test, removed with everything in it afterwards.
#pragma once

#include <string>

// Creates a fresh folder under the system's temporary directory.
std::string maketempfolder();

// Removes a folder and everything below it.
void removetree(const std::string &path);

// Writes bytes to a file, replacing it.
void writefile(const std::string &path, const std::string &bytes);

// Reads a whole file; an empty string when it cannot be read.
std::string readfile(const std::string &path);

// Tells whether anything (file, folder or link) exists at path.
bool exists(const std::string &path);

// The names in a folder, sorted, without "." and "..".
std::string listfolder(const std::string &path);

// Makes the process work in a folder for as long as the object lives.
struct workingfolder {
  explicit workingfolder(const std::string &path);
  ~workingfolder();
  std::string previous;
};
