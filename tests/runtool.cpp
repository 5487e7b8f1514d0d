// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "runtool.h"

#include <unistd.h>

const char *toolpath() { return VELMORAGBA; }

toolresult runtool(const toolrun &run) {
  // Privileges and limits are set by small standard programs that then start the tool.
  std::vector<std::string> words;
  if (run.asnobody && geteuid() == 0)
    words = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  if (run.filesizelimit != 0)
    words.insert(words.end(), {"/usr/bin/prlimit", "--fsize=" + std::to_string(run.filesizelimit), "--"});
  words.push_back(toolpath());
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  return runprogram(words[0], std::vector<std::string>(words.begin() + 1, words.end()), run.folder,
                    run.environment);
}
