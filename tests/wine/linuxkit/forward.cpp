// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// bin/gcc.exe and bin/objcopy.exe of a DevKit Advance folder under Wine that hand
// their arguments to the program of the same name in the Linux kit (the folder named
// by DEVKITADV), started through ntdll's __wine_unix_spawnvp, and exit 0 when it
// succeeded, 1 when it failed. A Linux program of that name put there itself would be
// started detached: cmd.exe would neither wait for it nor see how it ended.
// The Linux program works in this process's folder and writes straight to the
// standard output and error this process was given.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// ntdll's way to start a Linux program; with wait set, 0 when the program succeeded.
using unixspawn = long (*)(char *const argv[], int wait);

// This program's file name without its folder and ".exe": "gcc" or "objcopy".
std::string ownname() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length);
  std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

// ntdll's __wine_unix_spawnvp, or null outside Wine.
unixspawn findunixspawn() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  if (!ntdll) return nullptr;
  return reinterpret_cast<unixspawn>(reinterpret_cast<void *>(GetProcAddress(ntdll, "__wine_unix_spawnvp")));
}

}  // namespace

int main(int argc, char **argv) {
  std::string name = ownname();
  const char *kit = std::getenv("DEVKITADV");
  if (!kit || !*kit) {
    std::fprintf(stderr, "%s.exe: DEVKITADV does not name the Linux kit's folder\n", name.c_str());
    return 1;
  }
  unixspawn spawn = findunixspawn();
  if (!spawn) {
    std::fprintf(stderr, "%s.exe: runs only under Wine (ntdll has no __wine_unix_spawnvp)\n", name.c_str());
    return 1;
  }
  std::vector<std::string> words = {std::string(kit) + "/bin/" + name};
  words.insert(words.end(), argv + 1, argv + argc);
  std::vector<char *> pointers;
  for (std::string &word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  std::fflush(nullptr);
  return spawn(pointers.data(), 1) == 0 ? 0 : 1;
}
