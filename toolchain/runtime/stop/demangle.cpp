// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The grammar followed, from the Itanium C++ ABI's mangling:
//   type       builtin | Dn | Ds | Di | Du | P type | R type | O type
//              | K type | V type | name | substitution [template-args]
//   name       N component... E | source-name [template-args]
//              | St source-name [template-args]
//   source-name  length identifier, then ABI tags: B source-name
//   component  source-name | St | substitution | template-args
//   template-args  I (type | L builtin number E)... E
// Every prefix of a name, every name with its template arguments and
// every qualified or pointer type is a substitution candidate, numbered
// as met; S_, S0_, S1_ ... name them again. The candidates are kept as
// ranges of what is already written, which is where their text is.
#include "demangle.h"

namespace kitdemangle {

namespace {

// What the demangling has got to: where it reads, what it has written,
// the candidates, and whether all went well.
struct state {
  const char *at;
  char *out;
  int size;
  int length;
  struct range {
    int from, to;
  } candidates[32];
  int count;
  bool ok;
};

void write(state &s, const char *text, int length) {
  for (int i = 0; i < length; ++i) {
    if (s.length >= s.size - 1) {
      s.ok = false;
      return;
    }
    s.out[s.length++] = text[i];
  }
}

void write(state &s, const char *text) {
  int length = 0;
  while (text[length]) ++length;
  write(s, text, length);
}

// Notes what was written from from on as the next candidate.
void candidate(state &s, int from) {
  if (s.count == 32) {
    s.ok = false;
    return;
  }
  s.candidates[s.count++] = {from, s.length};
}

// The built-in types, by their letter.
const char *builtin(char c) {
  switch (c) {
    case 'v': return "void";
    case 'b': return "bool";
    case 'c': return "char";
    case 'a': return "signed char";
    case 'h': return "unsigned char";
    case 's': return "short";
    case 't': return "unsigned short";
    case 'i': return "int";
    case 'j': return "unsigned int";
    case 'l': return "long";
    case 'm': return "unsigned long";
    case 'x': return "long long";
    case 'y': return "unsigned long long";
    case 'n': return "__int128";
    case 'o': return "unsigned __int128";
    case 'f': return "float";
    case 'd': return "double";
    case 'e': return "long double";
    case 'w': return "wchar_t";
    default: return nullptr;
  }
}

// A number in decimal, as the mangling writes lengths.
int number(state &s) {
  int value = 0;
  if (*s.at < '0' || *s.at > '9') s.ok = false;
  while (*s.at >= '0' && *s.at <= '9' && value < 10000) value = value * 10 + (*s.at++ - '0');
  return value;
}

// A name of its length, 6vector, and its ABI tags, B5cxx11 each.
void sourcename(state &s) {
  const int length = number(s);
  for (int i = 0; s.ok && i < length; ++i)
    if (!s.at[i]) s.ok = false;
  if (!s.ok) return;
  write(s, s.at, length);
  s.at += length;
  while (s.ok && *s.at == 'B') {
    ++s.at;
    write(s, "[abi:");
    sourcename(s);
    write(s, "]");
  }
}

// S_, S0_ ... SZ_, S10_ ...: a candidate again; the S is read.
void substitution(state &s) {
  int index = 0;
  if (*s.at != '_') {
    while (s.ok && *s.at != '_') {
      const char c = *s.at++;
      if (c >= '0' && c <= '9')
        index = index * 36 + (c - '0');
      else if (c >= 'A' && c <= 'Z')
        index = index * 36 + (c - 'A' + 10);
      else
        s.ok = false;
    }
    ++index;
  }
  ++s.at;
  if (!s.ok || index >= s.count) {
    s.ok = false;
    return;
  }
  const state::range r = s.candidates[index];
  for (int i = r.from; s.ok && i < r.to; ++i) write(s, &s.out[i], 1);
}

// The standard library's abbreviations after S, or false.
bool abbreviation(state &s) {
  const char *name = nullptr;
  switch (*s.at) {
    case 'a': name = "std::allocator"; break;
    case 'b': name = "std::basic_string"; break;
    case 's': name = "std::string"; break;
    case 'i': name = "std::istream"; break;
    case 'o': name = "std::ostream"; break;
    case 'd': name = "std::iostream"; break;
    default: return false;
  }
  ++s.at;
  write(s, name);
  return true;
}

void type(state &s);

// I ... E: <arguments>, the I read; a > after > gets a space, as c++filt writes it.
void templateargs(state &s) {
  write(s, "<");
  for (bool first = true; s.ok && *s.at != 'E'; first = false) {
    if (!first) write(s, ", ");
    if (*s.at == 'L') {
      ++s.at;
      const char kind = *s.at++;
      const bool negative = *s.at == 'n';
      if (negative) ++s.at;
      const char *digits = s.at;
      while (*s.at >= '0' && *s.at <= '9') ++s.at;
      if (*s.at != 'E' || !builtin(kind)) s.ok = false;
      ++s.at;
      if (!s.ok) return;
      const char *suffix = kind == 'j' ? "u" : kind == 'l' ? "l" : kind == 'm' ? "ul" : kind == 'x' ? "ll"
                           : kind == 'y' ? "ull" : "";
      if (kind == 'b') {
        write(s, *digits == '1' ? "true" : "false");
      } else {
        if (!*suffix && kind != 'i') {
          write(s, "(");
          write(s, builtin(kind));
          write(s, ")");
        }
        if (negative) write(s, "-");
        write(s, digits, static_cast<int>(s.at - 1 - digits));
        write(s, suffix);
      }
    } else {
      type(s);
    }
  }
  if (!s.ok) return;
  ++s.at;
  if (s.out[s.length - 1] == '>') write(s, " ");
  write(s, ">");
}

// N ... E, the N read: the components with :: between them, each prefix a candidate.
void nested(state &s) {
  const int from = s.length;
  bool first = true;
  while (s.ok && *s.at != 'E') {
    if (*s.at == 'I') {
      ++s.at;
      templateargs(s);
      candidate(s, from);
      continue;
    }
    if (!first) write(s, "::");
    first = false;
    if (*s.at == 'S' && s.at[1] == 't') {
      s.at += 2;
      write(s, "std");
      continue;
    }
    if (*s.at == 'S') {
      ++s.at;
      if (!abbreviation(s)) substitution(s);
      continue;
    }
    sourcename(s);
    candidate(s, from);
  }
  if (!*s.at) s.ok = false;
  ++s.at;
}

void type(state &s) {
  const int from = s.length;
  const char c = *s.at++;
  if (const char *name = builtin(c)) {
    write(s, name);
    return;
  }
  switch (c) {
    case 'P':
    case 'R':
    case 'O':
      type(s);
      write(s, c == 'P' ? "*" : c == 'R' ? "&" : "&&");
      break;
    case 'K':
    case 'V':
      type(s);
      write(s, c == 'K' ? " const" : " volatile");
      break;
    case 'N':
      nested(s);
      return;
    case 'S':
      if (*s.at == 't') {
        ++s.at;
        write(s, "std::");
        sourcename(s);
        candidate(s, from);
      } else if (!abbreviation(s)) {
        substitution(s);
      }
      if (*s.at != 'I') return;
      ++s.at;
      templateargs(s);
      break;
    case 'D':
      switch (*s.at++) {
        case 'n': write(s, "decltype(nullptr)"); return;
        case 's': write(s, "char16_t"); return;
        case 'i': write(s, "char32_t"); return;
        case 'u': write(s, "char8_t"); return;
        default: s.ok = false; return;
      }
    default:
      if (c < '0' || c > '9') {
        s.ok = false;
        return;
      }
      --s.at;
      sourcename(s);
      if (*s.at != 'I') break;
      candidate(s, from);
      ++s.at;
      templateargs(s);
      break;
  }
  candidate(s, from);
}

}  // namespace

int demangle(const char *mangled, char *out, int size) {
  state s{mangled, out, size, 0, {}, 0, size > 0};
  if (s.ok) type(s);
  if (!s.ok || *s.at) {
    if (size > 0) out[0] = 0;
    return -1;
  }
  out[s.length] = 0;
  return s.length;
}

}  // namespace kitdemangle
