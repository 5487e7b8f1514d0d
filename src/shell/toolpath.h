// Where the Windows toolchain paths of the command lines live on this machine.
#pragma once

#include <string>

// The toolchain folder: devkitadv (the DEVKITADV variable) when set and not empty, else /opt/devkitadv.
std::string toolchainroot(const char *devkitadv);

// Maps a program path such as C:\devkitadv\bin\gcc onto the toolchain root;
// backslashes become slashes. Returns an empty string for another drive.
std::string maptoolpath(const std::string &program, const std::string &root);
