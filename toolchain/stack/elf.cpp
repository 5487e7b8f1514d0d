// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Reading a linked ARM ELF program, as the ELF format and the ARM ELF
// supplement (mapping symbols) lay it out.
#include "elf.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Field sizes and values of the 32-bit ELF format.
const uint16_t machinearm = 40;
const uint32_t sectionsymbols = 2;
const uint32_t sectionnobits = 8;
const uint32_t flagalloc = 0x2;
const uint32_t flagexecute = 0x4;
const uint8_t typefunction = 2;
const uint8_t bindlocal = 0;
const uint16_t undefinedsection = 0;

// Builds the value byte by byte, so it is right whatever the host's byte order: 78 56 34 12 gives
// 0x12345678. It checks no range; the caller makes sure that four bytes are there.
uint32_t get32(const std::vector<uint8_t> &bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t get16(const std::vector<uint8_t> &bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// A section header of the file, as read.
struct header {
  uint32_t name, type, flags, address, offset, size, link, entrysize;
};

// The zero-terminated string at offset in the string table table.
std::string stringat(const std::vector<uint8_t> &file, const header &table, uint32_t offset) {
  std::string text;
  // Stopping at the end of the table or of the file, whichever comes first, keeps a name without
  // its zero from running on. An offset past that end gives an empty string.
  const size_t end = std::min(file.size(), static_cast<size_t>(table.offset) + table.size);
  size_t at = static_cast<size_t>(table.offset) + offset;
  while (at < end && file[at] != 0) text += static_cast<char>(file[at++]);
  return text;
}

// Whether [offset, offset + size) lies within the file.
bool within(const std::vector<uint8_t> &file, uint64_t offset, uint64_t size) { return offset + size <= file.size(); }

}  // namespace

bool readelf(const std::string &path, elfprogram &program, std::string &error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  // Clears what an earlier read left. A failure further down can still leave the program partly
  // filled, so its contents count only after true.
  program = elfprogram{};
  program.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::vector<uint8_t> &file = program.file;
  // The size is tested first, since the tests after it index into the 52 bytes of the ELF header.
  if (file.size() < 52 || file[0] != 0x7F || file[1] != 'E' || file[2] != 'L' || file[3] != 'F' || file[4] != 1 ||
      file[5] != 1 || get16(file, 18) != machinearm) {
    error = path + " is not a 32-bit little-endian ARM ELF file";
    return false;
  }
  const uint32_t tableoffset = get32(file, 32);
  const uint16_t entrysize = get16(file, 46);
  const uint16_t count = get16(file, 48);
  const uint16_t namesindex = get16(file, 50);
  // The fields read below end at byte 40 of an entry, and a longer entry is fine because the loop
  // steps by entrysize. The product is taken in 64 bits so it cannot wrap. An empty table fails
  // too, as no index is below a count of 0.
  if (entrysize < 40 || !within(file, tableoffset, uint64_t{entrysize} * count) || namesindex >= count) {
    error = path + " has a damaged section table";
    return false;
  }
  std::vector<header> headers(count);
  for (uint16_t i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(tableoffset) + static_cast<size_t>(i) * entrysize;
    headers[i] = {get32(file, at), get32(file, at + 4), get32(file, at + 8), get32(file, at + 12),
                  get32(file, at + 16), get32(file, at + 20), get32(file, at + 24), get32(file, at + 36)};
  }
  for (const header &h : headers) {
    if (!(h.flags & flagalloc) || h.size == 0) continue;
    // A section such as .bss has no bytes in the file, so its offset is not held against the
    // file's size.
    const bool bits = h.type != sectionnobits;
    if (bits && !within(file, h.offset, h.size)) {
      error = path + " has a section past its end";
      return false;
    }
    program.sections.push_back(
        {stringat(file, headers[namesindex], h.name), h.address, h.size, h.offset, bits, (h.flags & flagexecute) != 0});
  }
  for (const header &table : headers) {
    // A symbol table that fails these tests is passed over, not reported: the read still succeeds,
    // without its symbols.
    if (table.type != sectionsymbols || table.entrysize < 16 || table.link >= count ||
        !within(file, table.offset, table.size))
      continue;
    const header &names = headers[table.link];
    // Starts at the second entry, as ELF reserves the first for the null symbol. A table of 48
    // bytes with entries of 16 is read at 16 and 32.
    for (uint32_t at = table.offset + table.entrysize; at + 16 <= table.offset + table.size; at += table.entrysize) {
      elfsymbol symbol;
      symbol.name = stringat(file, names, get32(file, at));
      symbol.value = get32(file, at + 4);
      symbol.size = get32(file, at + 8);
      const uint8_t info = file[at + 12];
      const uint16_t section = get16(file, at + 14);
      // The low four bits hold the type and the high four the binding: 0x12 is a function that is
      // not local. Weak symbols count as global here too.
      symbol.function = (info & 0xF) == typefunction;
      symbol.global = (info >> 4) != bindlocal;
      symbol.defined = section != undefinedsection;
      // Takes "$a" and "$a.1" but not "$abc". Such names go into the mapping at most, never among
      // the symbols.
      if (symbol.name.size() >= 2 && symbol.name[0] == '$' && (symbol.name.size() == 2 || symbol.name[2] == '.')) {
        const char kind = symbol.name[1];
        if (kind == 'a') program.mapping[symbol.value] = codekind::arm;
        if (kind == 't') program.mapping[symbol.value] = codekind::thumb;
        if (kind == 'd') program.mapping[symbol.value] = codekind::data;
        continue;
      }
      if (!symbol.name.empty()) program.symbols.push_back(symbol);
    }
  }
  return true;
}

const elfsection *sectionat(const elfprogram &program, uint32_t address) {
  // Comparing the distance from the section's start, not an end address, also works for a section
  // that reaches the top of the address space.
  for (const elfsection &section : program.sections)
    if (section.bits && address >= section.address && address - section.address < section.size) return &section;
  return nullptr;
}

bool readword(const elfprogram &program, uint32_t address, uint32_t &value) {
  const elfsection *section = sectionat(program, address);
  // The first byte lies in the section, but the last may not: in a section of 8 bytes, offset 4
  // can be read and offset 6 cannot.
  if (!section || address - section->address + 4 > section->size) return false;
  value = get32(program.file, section->offset + (address - section->address));
  return true;
}

bool readhalf(const elfprogram &program, uint32_t address, uint32_t &value) {
  const elfsection *section = sectionat(program, address);
  if (!section || address - section->address + 2 > section->size) return false;
  value = get16(program.file, section->offset + (address - section->address));
  return true;
}

codekind kindat(const elfprogram &program, uint32_t address) {
  // The entry before the first one beyond address covers it. With ARM code marked at 0x100 and
  // data at 0x120, 0x11C is ARM and 0x120 is data.
  auto after = program.mapping.upper_bound(address);
  if (after == program.mapping.begin()) return codekind::arm;
  return std::prev(after)->second;
}

const elfsymbol *findsymbol(const elfprogram &program, const std::string &name) {
  for (const elfsymbol &symbol : program.symbols)
    if (symbol.defined && symbol.name == name) return &symbol;
  return nullptr;
}

bool writebytes(elfprogram &program, uint32_t address, const std::vector<uint8_t> &bytes) {
  const elfsection *section = sectionat(program, address);
  // The whole range is checked before the first byte changes, so a refused write leaves the image
  // as it was. The file on disk changes only through writeelf.
  if (!section || address - section->address + bytes.size() > section->size) return false;
  for (size_t i = 0; i < bytes.size(); ++i) program.file[section->offset + (address - section->address) + i] = bytes[i];
  return true;
}

bool writeelf(const elfprogram &program, const std::string &path, std::string &error) {
  // Mode r+b needs the file to exist and does not empty it; the image is written over it from its
  // first byte.
  std::FILE *out = std::fopen(path.c_str(), "r+b");
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  const bool written = std::fwrite(program.file.data(), 1, program.file.size(), out) == program.file.size();
  // Closes the file even after a short write, and its result counts because buffered bytes may
  // fail to reach the disk only here.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
