#include "shell/builtins.h"

#include "console/ansi.h"
#include "shell/wildcard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

void complain(const char *command, const std::string &name, int error) {
  std::fprintf(stderr, "%s: %s: %s\n", command, name.c_str(), std::strerror(error));
}

bool hasslash(const std::string &text) {
  return text.find('/') != std::string::npos || text.find('\\') != std::string::npos;
}

// ---- del ----

int deletematching(const std::string &pattern) {
  DIR *dir = opendir(".");
  if (dir == nullptr) {
    complain("del", ".", errno);
    return 1;
  }
  std::vector<std::string> names;
  while (dirent *entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != ".." && matchwildcard(pattern, name))
      names.push_back(name);
  }
  closedir(dir);

  int status = 0;
  for (const std::string &name : names) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0)
      continue;  // gone meanwhile
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
      continue;  // directories and special files are never ours to remove
    if (unlink(name.c_str()) != 0 && errno != ENOENT) {
      complain("del", name, errno);
      status = 1;
    }
  }
  return status;
}

// ---- copy /b ----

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

// The unfinished join file that an ending signal removes before it takes its course.
char unfinished[PATH_MAX];
volatile sig_atomic_t haveunfinished = 0;
const int joinendingsignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

void removeandreraise(int signal) {
  if (haveunfinished)
    unlink(unfinished);
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// While it lives, a file size limit fails a write instead of killing us (SIGXFSZ ignored),
// and Ctrl-C or another ending signal first removes the file being joined (unless ignored).
struct joinguard {
  struct sigaction savedxfsz;
  struct sigaction saved[sizeof joinendingsignals / sizeof *joinendingsignals];
  joinguard() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &savedxfsz);
    struct sigaction handler = {};
    handler.sa_handler = removeandreraise;
    sigemptyset(&handler.sa_mask);
    for (size_t i = 0; i < sizeof joinendingsignals / sizeof *joinendingsignals; i++) {
      sigaction(joinendingsignals[i], nullptr, &saved[i]);
      if (saved[i].sa_handler != SIG_IGN)
        sigaction(joinendingsignals[i], &handler, nullptr);
    }
  }
  ~joinguard() {
    haveunfinished = 0;
    for (size_t i = 0; i < sizeof joinendingsignals / sizeof *joinendingsignals; i++)
      sigaction(joinendingsignals[i], &saved[i], nullptr);
    sigaction(SIGXFSZ, &savedxfsz, nullptr);
  }
  // Names the file to remove on an ending signal; false when the name does not fit.
  static bool watch(const char *name) {
    if (std::strlen(name) >= sizeof unfinished)
      return false;
    std::strcpy(unfinished, name);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the name is complete before the handler may use it
    haveunfinished = 1;
    return true;
  }
};

// Writes the sources into a fresh hidden file beside dest; returns its name, or "" on failure.
std::string jointotemporary(const std::vector<std::string> &sources, const std::string &dest) {
  size_t slash = dest.rfind('/');
  std::string folder = slash == std::string::npos ? "" : dest.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? dest : dest.substr(slash + 1);
  std::string temporary = folder + "." + base + ".XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');

  std::vector<int> inputs;
  auto closeinputs = [&] {
    for (int fd : inputs)
      close(fd);
  };
  for (const std::string &source : sources) {
    int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      complain("copy", source, errno);
      closeinputs();
      return "";
    }
    inputs.push_back(fd);
  }

  int out = mkostemp(name.data(), O_CLOEXEC);
  if (out < 0) {
    complain("copy", temporary, errno);
    closeinputs();
    return "";
  }
  if (!joinguard::watch(name.data())) {
    complain("copy", dest, ENAMETOOLONG);
    closeinputs();
    close(out);
    unlink(name.data());
    return "";
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(out, 0666 & ~mask);

  for (size_t i = 0; i < inputs.size(); i++) {
    if (!appendfile(inputs[i], out)) {
      complain("copy", sources[i] + " -> " + dest, errno);
      closeinputs();
      close(out);
      unlink(name.data());
      return "";
    }
  }
  closeinputs();
  if (close(out) != 0) {
    complain("copy", dest, errno);
    unlink(name.data());
    return "";
  }
  return name.data();
}

// ---- pause ----

// The terminal mode that a signal handler puts back before the signal takes its course.
termios savedmode;
const int restoredsignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

void restoreandreraise(int signal) {
  tcsetattr(STDIN_FILENO, TCSANOW, &savedmode);
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

bool readonebyte(int fd) {
  char c;
  for (;;) {
    ssize_t got = read(fd, &c, 1);
    if (got >= 0 || errno != EINTR)
      return got == 1;
  }
}

// Reads one key raw and without echo, putting the terminal back afterwards, also on Ctrl-C.
void readkeyraw(int fd) {
  if (tcgetattr(fd, &savedmode) != 0) {
    readonebyte(fd);
    return;
  }
  struct sigaction handler = {}, previous[sizeof restoredsignals / sizeof *restoredsignals];
  handler.sa_handler = restoreandreraise;
  sigemptyset(&handler.sa_mask);
  for (size_t i = 0; i < sizeof restoredsignals / sizeof *restoredsignals; i++)
    sigaction(restoredsignals[i], &handler, &previous[i]);

  termios raw = savedmode;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  readonebyte(fd);
  tcflush(fd, TCIFLUSH);  // the rest of a multi-byte key is not for the next reader
  tcsetattr(fd, TCSANOW, &savedmode);

  for (size_t i = 0; i < sizeof restoredsignals / sizeof *restoredsignals; i++)
    sigaction(restoredsignals[i], &previous[i], nullptr);
}

}  // namespace

int deletefiles(const std::vector<std::string> &args) {
  if (args.empty()) {
    std::fprintf(stderr, "del: no file name given\n");
    return 1;
  }
  int status = 0;
  for (const std::string &pattern : args) {
    if (pattern[0] == '/' || hasslash(pattern)) {
      std::fprintf(stderr, "del: %s: only names in the working directory are accepted\n", pattern.c_str());
      status = 1;
      continue;
    }
    if (deletematching(pattern) != 0)
      status = 1;
  }
  return status;
}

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
  joinguard guard;  // from the first byte written until kwt.gba has its name
  std::string temporary = jointotemporary(sources, dest);
  if (temporary.empty())
    return 1;
  if (rename(temporary.c_str(), dest.c_str()) != 0) {
    complain("copy", dest, errno);
    unlink(temporary.c_str());
    return 1;
  }
  return 0;
}

int clearscreen(bool quiet) {
  if (!quiet && isescapeterminal(STDOUT_FILENO)) {
    std::fputs(clearsequence, stdout);
    std::fflush(stdout);
  }
  return 0;
}

int waitforkey(bool quiet) {
  if (!quiet) {
    std::fputs("Press any key to continue . . . ", stdout);
    std::fflush(stdout);
  }
  if (isatty(STDIN_FILENO))
    readkeyraw(STDIN_FILENO);
  else
    readonebyte(STDIN_FILENO);
  if (!quiet) {
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  return 0;
}
