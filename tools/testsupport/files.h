// Small file helpers for tests that work on real files.
#pragma once

#include <string>
#include <vector>

// Byte contents of a file.
using bytes = std::vector<unsigned char>;

// Makes a new empty folder under the system's temporary folder.
std::string maketempfolder(const std::string &label);

// Removes a folder and everything in it.
void removetree(const std::string &path);

// Reads a whole file; empty when it cannot be read.
bytes readbytes(const std::string &path);

// Reads a whole file as text; empty when it cannot be read.
std::string readtext(const std::string &path);

// Writes data to a file, replacing it.
void writebytes(const std::string &path, const bytes &data);

// Writes text to a file, replacing it.
void writetext(const std::string &path, const std::string &text);

// Tells whether a path exists.
bool exists(const std::string &path);
