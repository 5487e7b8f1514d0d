// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Command-line parsing for the header fixer: every value is checked here,
// before the file is opened.
#include "options.h"

#include <cstddef>

namespace {

// Checks a text field's value against its longest allowed length.
bool checktext(char letter, const std::string &value, std::size_t longest, std::string &error) {
  if (value.empty()) {
    error = std::string("option -") + letter + " needs a value, e.g. -" + letter + "NAME";
    return false;
  }
  // The length counts bytes, so a character that UTF-8 stores in two bytes uses up two places of
  // the field.
  if (value.size() > longest) {
    error = std::string("option -") + letter + " takes at most " + std::to_string(longest) +
            " characters, got " + std::to_string(value.size()) + " (\"" + value + "\")";
    return false;
  }
  return true;
}

// Reads a decimal version number from 0 to 255.
bool readversion(char letter, const std::string &value, unsigned char &version, std::string &error) {
  if (value.empty()) {
    error = std::string("option -") + letter + " needs a number, e.g. -" + letter + "1";
    return false;
  }
  unsigned number = 0;
  for (char c : value) {
    // Testing the running number before the next digit is added keeps it at 2559 or less (255 * 10
    // + 9), so a long run of digits cannot overflow. "300" passes through 3 and 30 to 300 and is
    // refused after the loop; "007" gives 7.
    if (c < '0' || c > '9' || number > 255) {
      // 256 marks a bad character as out of range, so both kinds of mistake share the message
      // below.
      number = 256;
      break;
    }
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  if (number > 255) {
    error = std::string("option -") + letter + " takes a version from 0 to 255, got \"" + value + "\"";
    return false;
  }
  version = static_cast<unsigned char>(number);
  return true;
}

// Applies one option argument (it starts with '-').
bool readoption(const std::string &arg, fixoptions &options, std::string &error) {
  char letter = arg.size() > 1 ? arg[1] : '\0';
  // "-tGAME" splits into 't' and "GAME"; a bare "-t" leaves the value empty, which checktext
  // refuses.
  std::string value = arg.size() > 2 ? arg.substr(2) : std::string();
  switch (letter) {
    case 't':
      // The limits 12, 4 and 2 equal the field widths in stampheader, so an accepted text is never
      // cut there; change them together.
      if (!checktext(letter, value, 12, error)) return false;
      options.title = value;
      return true;
    case 'c':
      if (!checktext(letter, value, 4, error)) return false;
      options.code = value;
      return true;
    case 'm':
      if (!checktext(letter, value, 2, error)) return false;
      options.maker = value;
      return true;
    case 'v':
    case 'r': {
      unsigned char version = 0;
      if (!readversion(letter, value, version, error)) return false;
      options.version = version;
      return true;
    }
    case 'p':
      if (!value.empty()) {
        error = "option -p takes no value, got \"" + arg + "\"";
        return false;
      }
      options.pad = true;
      return true;
    default:
      error = "unknown option \"" + arg + "\"";
      return false;
  }
}

}  // namespace

bool parseoptions(const std::vector<std::string> &args, fixoptions &options, std::string &error) {
  // Fields without an option stay unset, and stampheader then keeps the ROM's own bytes for them.
  options = fixoptions();
  bool havepath = false;
  for (const std::string &arg : args) {
    // Options may stand before or after the file. A file name that begins with '-' needs a path in
    // front, such as "./-a.gba".
    if (arg.size() > 1 && arg[0] == '-') {
      if (!readoption(arg, options, error)) return false;
    } else if (arg.empty() || arg == "-") {
      error = "\"" + arg + "\" is not a file name";
      return false;
    } else if (havepath) {
      error = "only one file at a time: got \"" + options.path + "\" and \"" + arg + "\"";
      return false;
    } else {
      options.path = arg;
      havepath = true;
    }
  }
  // Only after the last argument is it certain that no file was named.
  if (!havepath) {
    error = "no file name given";
    return false;
  }
  return true;
}

const char *usageline() { return "usage: gbafix FILE [-tTITLE] [-cCODE] [-mMAKER] [-vVERSION] [-p]"; }
