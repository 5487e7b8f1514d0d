// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// copy /b: joins files byte for byte. The result is written beside the destination
// under a hidden name and renamed onto it only when complete, so a failure or an
// interruption never leaves a partial destination.
#include "shell/builtins.h"

#include "process/endingsignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void complain(const std::string &name, int error) {
  std::fprintf(stderr, "copy: %s: %s\n", name.c_str(), std::strerror(error));
}

// The unfinished join file, which an ending signal removes before it ends the tool.
char unfinished[PATH_MAX];
volatile sig_atomic_t haveunfinished = 0;

void removeunfinished() {
  if (haveunfinished)
    unlink(unfinished);
}

// Names the file an ending signal is to remove; false when the name does not fit.
bool watchunfinished(const char *name) {
  size_t length = std::strlen(name);
  if (length >= sizeof unfinished)
    return false;
  std::memcpy(unfinished, name, length + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the name is complete before the handler may use it
  haveunfinished = 1;
  return true;
}

// Ignores SIGXFSZ while it lives, so that a file size limit fails a write instead of ending the tool.
struct filesizeguard {
  struct sigaction saved;
  filesizeguard() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &saved);
  }
  ~filesizeguard() { sigaction(SIGXFSZ, &saved, nullptr); }
};

// Splits "a+b+c" into its sources.
std::vector<std::string> splitsources(const std::string &text) {
  std::vector<std::string> sources;
  size_t start = 0;
  for (;;) {
    size_t plus = text.find('+', start);
    sources.push_back(text.substr(start, plus - start));
    if (plus == std::string::npos)
      return sources;
    start = plus + 1;
  }
}

// Appends everything readable from in to out; false with errno set on failure.
bool appendfile(int in, int out) {
#ifdef __linux__
  // In-kernel copy first; plain reads and writes where the file systems cannot.
  for (;;) {
    ssize_t copied = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
    if (copied == 0)
      return true;
    if (copied < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF)
        break;
      return false;
    }
  }
#endif
  static char buffer[1 << 17];
  for (;;) {
    ssize_t got = read(in, buffer, sizeof buffer);
    if (got == 0)
      return true;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR)
          continue;
        return false;
      }
      done += put;
    }
  }
}

// Opens every source; an empty list when one cannot be opened.
std::vector<int> opensources(const std::vector<std::string> &sources) {
  std::vector<int> inputs;
  for (const std::string &source : sources) {
    int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      complain(source, errno);
      for (int opened : inputs)
        close(opened);
      return {};
    }
    inputs.push_back(fd);
  }
  return inputs;
}

// Writes the sources into a fresh hidden file beside dest; returns its name, or "" on failure.
std::string jointotemporary(const std::vector<std::string> &sources, const std::string &dest) {
  size_t slash = dest.rfind('/');
  std::string folder = slash == std::string::npos ? "" : dest.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? dest : dest.substr(slash + 1);
  std::string temporary = folder + "." + base + ".XXXXXX";

  std::vector<int> inputs = opensources(sources);
  if (inputs.empty())
    return "";
  int out = mkostemp(temporary.data(), O_CLOEXEC);
  bool joined = out >= 0 && watchunfinished(temporary.c_str());
  if (out < 0)
    complain(temporary, errno);
  else if (!joined)
    complain(dest, ENAMETOOLONG);

  if (joined) {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(out, 0666 & ~mask);
    for (size_t i = 0; joined && i < inputs.size(); i++) {
      joined = appendfile(inputs[i], out);
      if (!joined)
        complain(sources[i] + " -> " + dest, errno);
    }
  }
  for (int fd : inputs)
    close(fd);
  if (out >= 0 && close(out) != 0 && joined) {
    complain(dest, errno);
    joined = false;
  }
  if (!joined && out >= 0)
    unlink(temporary.c_str());
  return joined ? temporary : "";
}

}  // namespace

int copyfiles(const std::vector<std::string> &args) {
  std::vector<std::string> operands;
  for (const std::string &arg : args) {
    if (arg == "/b" || arg == "/B")
      continue;
    if (arg[0] == '/') {
      std::fprintf(stderr, "copy: %s: unsupported switch\n", arg.c_str());
      return 1;
    }
    operands.push_back(arg);
  }
  if (operands.size() != 2) {
    std::fprintf(stderr, "copy: usage: copy /b SOURCE+SOURCE DESTINATION\n");
    return 1;
  }
  std::vector<std::string> sources = splitsources(operands[0]);
  for (const std::string &source : sources) {
    if (source.empty()) {
      std::fprintf(stderr, "copy: %s: empty source name\n", operands[0].c_str());
      return 1;
    }
  }
  const std::string &dest = operands[1];

  filesizeguard sizelimit;
  endingsignalguard interruption(removeunfinished);  // from the first byte written until dest has its name
  std::string temporary = jointotemporary(sources, dest);
  int status = 0;
  if (temporary.empty()) {
    status = 1;
  } else if (rename(temporary.c_str(), dest.c_str()) != 0) {
    complain(dest, errno);
    unlink(temporary.c_str());
    status = 1;
  }
  haveunfinished = 0;
  return status;
}
