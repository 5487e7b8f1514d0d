// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "package.h"

#include "commandlines.h"
#include "console/colors.h"
#include "console/console.h"
#include "failurereport.h"
#include "fileprobe.h"
#include "shell/shell.h"

#include <string>

namespace {

// The most of a cartridge a GBA maps: 0x08000000 to 0x09FFFFFF, 32 MiB.
const long long cartridgespace = 33554432;

// Reports a packaging failure and gives the run's failing exit status.
int packagingfailed(const char *message) {
  reportfailure(message);
  return 1;
}

// A number with a comma between each three digits: 33,554,432.
std::string grouped(long long value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::string::size_type>(at), ",");
  return digits;
}

// Says so when the finished ROM is larger than a GBA maps of a cartridge:
// it is still made, as a cartridge of its own may switch banks.
void warnwhentoolarge() {
  const long long size = filesize("kwt.gba");
  if (size <= cartridgespace) return;
  setcolor(diagnosiscolor);
  writeline(("Warning: kwt.gba is " + grouped(size) + " bytes, more than the " + grouped(cartridgespace) +
             " (32 MiB) a GBA maps of a cartridge; the program cannot read the bytes past them without a "
             "cartridge that switches banks.")
                .c_str());
  setcolor(successcolor);
}

}  // namespace

int package() {
  // A join without ee.dat would give a ROM without its data: stop while main.gba is still there.
  if (!canopen("ee.dat"))
    return packagingfailed("The ee.dat file doesn't exist. Failed to make the kwt.gba file.");
  if (runcommand(joincommand) != 0) {
    // Some interpreters leave what they managed to join: that is no ROM.
    runcommand(partialromdeletecommand);
    return packagingfailed("Failed to make the kwt.gba file.");
  }
  warnwhentoolarge();
  for (const char *command : intermediatedeletecommands)
    runcommand(command);
  if (runcommand(headerfixcommand) != 0)
    return packagingfailed("The header of kwt.gba could not be fixed.");
  setcolor(closingcolor);
  runcommand(closingpausecommand);
  restoreconsole();  // the screen is cleared in the terminal's own colours
  runcommand(closingclearcommand);
  return 0;
}
