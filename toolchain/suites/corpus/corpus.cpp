// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "corpus.h"

#include "process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// The start of each kind's warning text.
struct kindstart {
  warningkind kind;
  const char *word;
  // Anchored with ^, so a message that merely mentions such words further on is not counted.
  std::regex start;
};

// The one table behind both kindword and checkwarnings. It is static so that the expressions are
// compiled once, not for each line of output.
const std::vector<kindstart> &kindstarts() {
  static const std::vector<kindstart> starts = {
      {warningkind::registeraccess, "register", std::regex("^I/O register ")},
      {warningkind::emptyloop, "loop", std::regex("^empty loop that reads nothing volatile")},
      {warningkind::linkswitch, "switch", std::regex("^link switch ")},
      {warningkind::format, "format", std::regex("^'%[^']*' in a (printf|scanf) format")},
      {warningkind::packedmember, "packed", std::regex("^address of packed member ")},
  };
  return starts;
}

}  // namespace

const std::vector<warningkind> &allkinds() {
  static const std::vector<warningkind> kinds = {warningkind::registeraccess, warningkind::emptyloop,
                                                 warningkind::linkswitch, warningkind::format,
                                                 warningkind::packedmember};
  return kinds;
}

std::string kindword(warningkind kind) {
  // The word becomes part of the key main looks up in expected.txt, so changing one leaves the
  // judgements written with the old word unmatched.
  for (const kindstart &k : kindstarts())
    if (k.kind == kind) return k.word;
  return "?";
}

std::vector<checkwarning> checkwarnings(const std::string &output) {
  // The first group is greedy, so a path may itself contain colons. A line without a column
  // number, or with "error" or "note" in place of "warning", does not match.
  static const std::regex warningline(R"(^(.*):(\d+):\d+: warning: (.*)$)");
  std::vector<checkwarning> found;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, warningline)) continue;
    const std::string text = m[3];
    // The starts exclude one another, so a line gives at most one warning; a new kind whose start
    // overlaps another's would list it twice.
    for (const kindstart &k : kindstarts())
      if (std::regex_search(text, k.start)) found.push_back({m[1], std::stoi(m[2]), k.kind, text});
  }
  return found;
}

// compilefile has the time limit enforced with KILL, signal 9, which comes back as 128 + 9 = 137.
bool compiletimedout(int status) { return status == 128 + 9; }

bool compilercrashed(const std::string &output, int status) {
  // A status above 128 stands for death by a signal: 139 is 128 + 11, a segmentation fault. 137 is
  // left to compiletimedout, though the texts below still count as a crash with any status.
  return (status > 128 && !compiletimedout(status)) || output.find("internal compiler error") != std::string::npos ||
         output.find("Please submit a full bug report") != std::string::npos;
}

std::vector<std::string> corpusfiles(const std::string &root, int every) {
  std::vector<std::string> all;
  for (const char *top : {"gcc.c-torture/compile", "gcc.c-torture/execute"}) {
    std::vector<std::string> folder;
    std::error_code error;
    // A folder that cannot be opened sets error and adds nothing; main reports an empty list as a
    // problem.
    for (auto i = std::filesystem::recursive_directory_iterator(std::filesystem::path(root) / top, error);
         !error && i != std::filesystem::recursive_directory_iterator(); i.increment(error))
      if (i->is_regular_file() && i->path().extension() == ".c")
        folder.push_back(std::filesystem::relative(i->path(), root).string());
    // Directory iteration has no set order; sorting makes a sample pick the same files on each
    // run.
    std::sort(folder.begin(), folder.end());
    for (std::size_t i = 0; i < folder.size(); ++i)
      if (every <= 0 || i % static_cast<std::size_t>(every) == 0) all.push_back(folder[i]);
  }
  return all;
}

compileresult compilefile(const std::string &kitgcc, const std::string &root, const std::string &path, language as,
                          const std::string &folder) {
  const std::string source = (std::filesystem::path(root) / path).string();
  std::string input = source;
  if (as == language::cplusplus) {
    // The tool compiles main.cpp; the file's own folder still comes first
    // for its quoted includes, as it is the including file's.
    input = folder + "/main.cpp";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // compiler reads it.
    std::ofstream(input) << "#include \"" << source << "\"\n";
  }
  // GCC's limits-*.c stress the compiler itself: as C++ some take it many
  // minutes and gigabytes; a compile gets two minutes.
  commandresult r = runcommand({TIMEOUT_PROGRAM, "-s", "KILL", "120", kitgcc, "-c", "-O3", "-mthumb-interwork", input,
                                "-o", folder + "/out.o"},
                               folder);
  return {r.status, r.output};
}

std::string gccwithoutchecks(const std::string &kit, const std::string &folder) {
  std::ifstream in(kit + "/bin/gcc");
  std::ostringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  const std::string line = "flags=\"$flags -fplugin=$kit/lib/gbacheck.so\"\n";
  // The line must match to the character, newline included. A script that cannot be read leaves
  // the text empty and ends here too.
  const std::size_t at = script.find(line);
  if (at == std::string::npos) return "";
  script.erase(at, line.size());
  std::error_code error;
  std::filesystem::create_directories(folder + "/bin", error);
  // A link left from an earlier run would make creating the new one fail. remove takes away the
  // link itself, not the folder it points to.
  std::filesystem::remove(folder + "/lib", error);
  // The target is made absolute because a relative one would be resolved from the link's own
  // folder.
  std::filesystem::create_directory_symlink(std::filesystem::absolute(kit + "/lib"), folder + "/lib", error);
  const std::string gcc = folder + "/bin/gcc";
  std::ofstream(gcc) << script;
  std::filesystem::permissions(gcc, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                        std::filesystem::perms::others_exec,
                               error);
  return error ? "" : gcc;
}
