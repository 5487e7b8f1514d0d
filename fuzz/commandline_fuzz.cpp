// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Fuzz target for the POSIX command layer's reading of a command line: the
// splitting into words, the wildcard matcher and the toolchain path mapping.
// Input: LINE, optionally followed by a zero byte and a file NAME; the line's
// first word (or the line) is also mapped as a program path and as DEVKITADV.
#include "require.h"
#include "shell/commandline.h"
#include "shell/toolpath.h"
#include "shell/wildcard.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The characters the parser splits words at.
bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The characters of cmd.exe syntax our interpreter refuses.
bool unsupported(char c) {
  return c == '<' || c == '>' || c == '|' || c == '&' || c == '"' || c == '^' || c == '%';
}

// A byte in lower case, as the parser compares names.
char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The text with every blank taken out.
std::string withoutblanks(const std::string &text) {
  std::string kept;
  for (char c : text)
    if (!blank(c))
      kept += c;
  return kept;
}

// The line as the parser must have split it, worked out another way.
void checkparse(const std::string &line) {
  commandline parsed = parsecommandline(line);
  std::string text = line;
  while (!text.empty() && blank(text.back()))
    text.pop_back();
  bool redirected = false;
  if (text.size() >= 3 && lower(text[text.size() - 3]) == 'n' && lower(text[text.size() - 2]) == 'u' &&
      lower(text[text.size() - 1]) == 'l') {
    size_t before = text.size() - 3;
    while (before > 0 && blank(text[before - 1]))
      before--;
    if (before > 0 && text[before - 1] == '>' && text.rfind('>') == before - 1) {
      redirected = true;
      text.erase(before - 1);
    }
  }
  require(parsed.discardoutput == redirected, "a trailing >nul is taken off exactly when present");

  bool bad = false;
  for (char c : text)
    bad = bad || unsupported(c);
  require(parsed.error.empty() != bad, "an error exactly when an unsupported character is left");
  if (bad) {
    require(parsed.words.empty(), "no words with an error");
    return;
  }
  std::string joined;
  for (const std::string &word : parsed.words) {
    require(!word.empty(), "no empty word");
    for (char c : word)
      require(!blank(c), "no blank inside a word");
    joined += word;
  }
  require(joined == withoutblanks(text), "the words are the line's non-blank runs, in order");
}

// Wildcard matching by the textbook table, to compare with the fast matcher.
bool referencematch(const std::string &pattern, const std::string &name) {
  const size_t width = name.size() + 1;
  std::vector<char> match((pattern.size() + 1) * width, 0);  // match[p * width + n]: pattern[p..] matches name[n..]
  match[pattern.size() * width + name.size()] = 1;
  for (size_t p = pattern.size(); p-- > 0;) {
    for (size_t n = width; n-- > 0;) {
      char &here = match[p * width + n];
      if (pattern[p] == '*')
        here = match[(p + 1) * width + n] || (n < name.size() && match[p * width + n + 1]);
      else if (n < name.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n])))
        here = match[(p + 1) * width + n + 1];
    }
  }
  return match[0] != 0;
}

// The fast matcher against the table, and two properties every name has.
void checkwildcard(const std::string &pattern, const std::string &name) {
  if (pattern.size() > 128 || name.size() > 128)
    return;
  require(matchwildcard(pattern, name) == referencematch(pattern, name), "the matcher agrees with the table");
  require(matchwildcard(name, name), "every name matches itself");
  require(matchwildcard("*", name), "* matches every name");
}

// Backslashes turned into slashes.
std::string slashes(std::string text) {
  for (char &c : text)
    if (c == '\\')
      c = '/';
  return text;
}

// Where a program path lands, and the toolchain root chosen from the same text.
void checkpaths(const std::string &program) {
  const std::string root = "/kit root";
  std::string mapped = maptoolpath(program, root);
  require(mapped.find('\\') == std::string::npos, "no backslash survives the mapping");
  std::string prefix = "c:\\devkitadv";
  bool inkit = program.size() >= prefix.size();
  for (size_t i = 0; inkit && i < prefix.size(); i++)
    inkit = lower(program[i]) == prefix[i];
  inkit = inkit && (program.size() == prefix.size() || program[prefix.size()] == '\\' ||
                    program[prefix.size()] == '/');
  bool otherdrive = !inkit && program.size() >= 2 && std::isalpha(static_cast<unsigned char>(program[0])) &&
                    program[1] == ':';
  if (inkit)
    require(mapped == root + slashes(program.substr(prefix.size())), "C:\\devkitadv paths land under the root");
  else if (otherdrive)
    require(mapped.empty(), "another drive maps to nothing");
  else
    require(mapped == slashes(program), "other paths only change their slashes");

  std::string variable = program.substr(0, program.find('\0'));
  std::string chosen = toolchainroot(variable.c_str());
  require(!chosen.empty(), "a toolchain root is never empty");
  require(chosen == "/" || chosen.back() != '/', "no trailing slash on the root");
  if (variable.empty())
    require(chosen == "/opt/devkitadv", "an empty DEVKITADV means /opt/devkitadv");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  size_t zero = input.find('\0');
  std::string line = input.substr(0, zero);
  std::string name = zero == std::string::npos ? line : input.substr(zero + 1);

  checkparse(line);
  commandline parsed = parsecommandline(line);
  checkpaths(parsed.words.empty() ? line : parsed.words[0]);
  checkwildcard(parsed.words.size() > 1 ? parsed.words[1] : line, name);
  return 0;
}
