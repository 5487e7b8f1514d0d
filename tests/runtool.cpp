#include "runtool.h"

#include "tempfolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

const char *toolpath() { return VELMORAGBA; }

toolresult runtool(const toolrun &run) {
  std::string scratch = maketempfolder();
  std::string out = scratch + "/out", err = scratch + "/err";

  std::vector<std::string> words;
  if (run.asnobody && geteuid() == 0)
    words = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  words.push_back(toolpath());
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char *> argv;
  for (std::string &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = fork();
  if (child < 0)
    throw std::runtime_error("fork failed");
  if (child == 0) {
    int in = open("/dev/null", O_RDONLY);
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
        chdir(run.folder.c_str()) != 0)
      _exit(126);
    if (run.filesizelimit != 0) {
      rlimit limit = {run.filesizelimit, run.filesizelimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(126);
    }
    for (const std::string &entry : run.environment)
      putenv(const_cast<char *>(entry.c_str()));
    execv(argv[0], argv.data());
    _exit(127);
  }
  int waitstatus;
  waitpid(child, &waitstatus, 0);
  toolresult result;
  result.status = WIFEXITED(waitstatus) ? WEXITSTATUS(waitstatus) : 128 + WTERMSIG(waitstatus);
  result.out = readfile(out);
  result.err = readfile(err);
  removetree(scratch);
  return result;
}
