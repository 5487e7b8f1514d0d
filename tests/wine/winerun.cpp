// Wine is started with the shared prefix (see prefix.sh) and stdin from /dev/null:
// cmd.exe's pause reads one byte and goes on at end of input.
#include "winerun.h"

#include "files.h"

#include <stdexcept>
#include <sys/stat.h>

std::string makeprojectfolder(const std::string &name) {
  std::string folder = std::string(WINEPREFIXDIR) + "/drive_c/proj-" + name;
  removetree(folder);
  if (mkdir(folder.c_str(), 0755) != 0)
    throw std::runtime_error("cannot make " + folder);
  return folder;
}

runresult runvelmora(const std::string &folder, const std::vector<std::string> &arguments) {
  std::vector<std::string> words = {VELMORAEXE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return runprogram(WINEPROGRAM, words, folder,
                    {std::string("WINEPREFIX=") + WINEPREFIXDIR, "WINEDEBUG=-all"});
}
