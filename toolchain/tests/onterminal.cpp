/*
 * Runs the program in a child on its own pseudo-terminal while the parent reads the master side to
 * the end and only then reaps the child, so long output cannot fill the terminal and block both.
 */
#include "onterminal.h"

#include <cerrno>
#include <cstdlib>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

terminaloutput runonterminal(const std::string &program, const std::vector<std::string> &args,
                             const std::string &folder) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  // These point into argv's strings, so argv must stay unchanged until execv.
  std::vector<char *> pointers;
  for (std::string &arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  terminaloutput result;
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) return result;
  if (child == 0) {
    // _exit skips the exit handlers and stdio buffers copied from the parent; a failed chdir shows
    // up as status 126, a failed execv as 127.
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("GCC_COLORS");
    execv(program.c_str(), pointers.data());
    _exit(127);
  }
  char buffer[4096];
  for (;;) {
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO once the program and its children have let go of the terminal
    result.screen.append(buffer, static_cast<std::size_t>(got));
  }
  close(master);
  int wstatus = 0;
  // Exit code 3 gives 3; death by SIGSEGV (11) gives 139; a failed wait leaves -1.
  if (waitpid(child, &wstatus, 0) == child)
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return result;
}
