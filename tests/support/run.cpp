// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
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

// The name of an environment entry: what stands before its '=', or all of a bare name.
std::string entryname(const std::string &entry) {
  return entry.substr(0, entry.find('='));
}

// Our environment with the given changes: NAME=value replaces or adds an entry, a bare NAME removes one.
std::vector<std::string> environment(const std::vector<std::string> &changes) {
  std::vector<std::string> entries;
  for (char **e = environ; *e; ++e) {
    std::string entry = *e;
    bool changed = false;
    for (const std::string &change : changes) changed = changed || entryname(change) == entryname(entry);
    if (!changed) entries.push_back(entry);
  }
  for (const std::string &change : changes)
    if (change.find('=') != std::string::npos) entries.push_back(change);
  return entries;
}

// Starts program in folder with stdin from /dev/null and its output in the named files.
pid_t start(const std::string &program, const std::vector<std::string> &args, const std::string &folder,
            const std::vector<std::string> &extraenv, const std::string &outpath, const std::string &errpath,
            int outflags) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = environment(extraenv);
  std::vector<char *> argvp = cstrings(argv);
  std::vector<char *> envpp = cstrings(envp);

  pid_t pid = fork();
  if (pid == 0) {
    redirect(0, "/dev/null", O_RDONLY);
    redirect(1, outpath.c_str(), O_WRONLY | O_CREAT | outflags);
    redirect(2, errpath.c_str(), O_WRONLY | O_CREAT | outflags);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(program.c_str(), argvp.data(), envpp.data());
    _exit(127);
  }
  return pid;
}

}  // namespace

runresult runprogram(const std::string &program, const std::vector<std::string> &args,
                     const std::string &folder, const std::vector<std::string> &extraenv) {
  std::string capture = maketempfolder("run");
  std::string outpath = capture + "/out";
  std::string errpath = capture + "/err";
  runresult result;
  pid_t pid = start(program, args, folder, extraenv, outpath, errpath, O_TRUNC);
  if (pid > 0) result.status = waitprogram(pid);
  result.out = readfile(outpath);
  result.err = readfile(errpath);
  removetree(capture);
  return result;
}

pid_t startprogram(const std::string &program, const std::vector<std::string> &args, const std::string &log,
                   const std::string &folder, const std::vector<std::string> &extraenv) {
  return start(program, args, folder, extraenv, log, log, O_APPEND);
}

int waitprogram(pid_t pid) {
  int wstatus = 0;
  if (waitpid(pid, &wstatus, 0) != pid) return -1;
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}
