// Starts a program directly (no shell) with its output sent to files.
#include "run.h"

#include "files.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Builds a NULL-terminated array of C strings over the given strings.
std::vector<char *> cstrings(std::vector<std::string> &strings) {
  std::vector<char *> pointers;
  for (std::string &s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Redirects descriptor target to the named file, opened with flags.
void redirect(int target, const char *path, int flags) {
  int fd = open(path, flags, 0644);
  if (fd < 0) _exit(126);
  dup2(fd, target);
  close(fd);
}

}  // namespace

runresult runprogram(const std::string &program, const std::vector<std::string> &args,
                     const std::string &folder, const std::vector<std::string> &extraenv) {
  std::string capture = maketempfolder("run");
  std::string outpath = capture + "/out";
  std::string errpath = capture + "/err";

  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp;
  for (char **e = environ; *e; ++e) envp.emplace_back(*e);
  envp.insert(envp.end(), extraenv.begin(), extraenv.end());
  std::vector<char *> argvp = cstrings(argv);
  std::vector<char *> envpp = cstrings(envp);

  runresult result;
  pid_t pid = fork();
  if (pid == 0) {
    redirect(0, "/dev/null", O_RDONLY);
    redirect(1, outpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    redirect(2, errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(program.c_str(), argvp.data(), envpp.data());
    _exit(127);
  }
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid)
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.out = readfile(outpath);
  result.err = readfile(errpath);
  removetree(capture);
  return result;
}
