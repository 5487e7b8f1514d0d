#include "terminalrun.h"

#include "runtool.h"

#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

terminalrun runonterminal(const std::string &folder, const std::vector<std::string> &environment, char key,
                          const std::function<bool(const std::string &screen, pid_t tool)> &moment) {
  int master;
  winsize size = {24, 80, 0, 0};
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    if (chdir(folder.c_str()) != 0)
      _exit(126);
    for (const std::string &entry : environment) {
      if (entry.find('=') == std::string::npos)
        unsetenv(entry.c_str());
      else
        putenv(const_cast<char *>(entry.c_str()));
    }
    execl(toolpath(), toolpath(), static_cast<char *>(nullptr));
    _exit(127);
  }
  terminalrun result{};
  char buffer[4096];
  for (;;) {
    // Short polls: some moments (a file appearing) come without output.
    pollfd terminal = {master, POLLIN, 0};
    int ready = poll(&terminal, 1, 2);
    if (ready < 0 && errno != EINTR)
      break;
    if (ready > 0) {
      ssize_t got = read(master, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        break;  // EIO once the tool and everything it started have let go of the terminal
      result.screen.append(buffer, static_cast<size_t>(got));
    }
    if (!result.typed && moment(result.screen, child)) {
      tcgetattr(master, &result.beforetyping);
      result.typed = write(master, &key, 1) == 1;
    }
  }
  tcgetattr(master, &result.afterwards);
  int waitstatus;
  waitpid(child, &waitstatus, 0);
  result.status = WIFEXITED(waitstatus) ? WEXITSTATUS(waitstatus) : 128 + WTERMSIG(waitstatus);
  close(master);
  return result;
}
