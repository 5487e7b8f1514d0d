// Wine is started with the shared prefix (see prefix.sh) and stdin from /dev/null:
// cmd.exe's pause reads one byte and goes on at end of input.
#include "winerun.h"

#include "../tempfolder.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

std::string makeprojectfolder(const std::string &name) {
  std::string folder = std::string(WINEPREFIXDIR) + "/drive_c/proj-" + name;
  removetree(folder);
  if (mkdir(folder.c_str(), 0755) != 0)
    throw std::runtime_error("cannot make " + folder);
  return folder;
}

// Points a standard descriptor at a file; exits the child on failure.
static void redirect(int descriptor, const std::string &path, int flags) {
  int file = open(path.c_str(), flags, 0644);
  if (file < 0 || dup2(file, descriptor) < 0) _exit(127);
  close(file);
}

runresult runvelmora(const std::string &folder) {
  std::string outpath = folder + ".stdout";
  std::string errpath = folder + ".stderr";
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    redirect(0, "/dev/null", O_RDONLY);
    redirect(1, outpath, O_WRONLY | O_CREAT | O_TRUNC);
    redirect(2, errpath, O_WRONLY | O_CREAT | O_TRUNC);
    setenv("WINEPREFIX", WINEPREFIXDIR, 1);
    setenv("WINEDEBUG", "-all", 1);
    execl(WINEPROGRAM, WINEPROGRAM, VELMORAEXE, static_cast<char *>(nullptr));
    _exit(127);
  }
  int waitstatus = 0;
  if (waitpid(child, &waitstatus, 0) != child) throw std::runtime_error("waitpid failed");
  runresult result;
  result.status = WIFEXITED(waitstatus) ? WEXITSTATUS(waitstatus) : -1;
  result.out = readfile(outpath);
  result.err = readfile(errpath);
  return result;
}
