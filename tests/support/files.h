// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Real files in temporary folders, for tests.
#pragma once

#include <string>
#include <vector>

// Byte contents of a file.
using bytes = std::vector<unsigned char>;

// Creates a fresh folder under the system's temporary directory; label goes into its name.
std::string maketempfolder(const std::string &label = "test");

// Removes a folder and everything below it, never following links.
void removetree(const std::string &path);

// Writes text to a file, replacing it.
void writefile(const std::string &path, const std::string &text);

// Reads a whole file; an empty string when it cannot be read.
std::string readfile(const std::string &path);

// Writes bytes to a file, replacing it.
void writebytes(const std::string &path, const bytes &data);

// Reads a whole file as bytes; empty when it cannot be read.
bytes readbytes(const std::string &path);

// Copies a project's main.cpp and ee.dat from folder from into folder to.
void copyproject(const std::string &from, const std::string &to);

// Tells whether anything (file, folder or link, even a dangling one) exists at path.
bool exists(const std::string &path);

// The names in a folder, sorted and separated by blanks, without "." and "..".
std::string listfolder(const std::string &path);

// Makes the process work in a folder for as long as the object lives.
struct workingfolder {
  explicit workingfolder(const std::string &path);
  ~workingfolder();
  std::string previous;
};
