// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Headless runs of mGBA's core: load, run frames, read the frame buffer.
#include "boot.h"

#include <mgba-util/vfs.h>
#include <mgba/core/core.h>
#include <mgba/core/log.h>
#include <mgba/gba/interface.h>
#include <mgba/internal/arm/arm.h>
#include <mgba/internal/gba/gba.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <vector>

namespace {

// Where the running thread's boot keeps the program's debug output lines;
// null while the thread runs no boot. mGBA has one logger for the whole
// process and calls it on the thread that runs the core, so each thread
// collecting its own lines keeps parallel boots apart.
thread_local std::vector<debugline> *debugsink = nullptr;

// Keeps the lines of mGBA's debug output category (what the program wrote
// through its debug registers) for the running thread's boot; drops every
// other log line of the emulator.
void collectlog(struct mLogger *, int category, enum mLogLevel level, const char *format, va_list args) {
  static const int debugcategory = mLogCategoryById("gba.debug");
  if (!debugsink || category != debugcategory) return;
  char text[0x200];
  std::vsnprintf(text, sizeof text, format, args);  // NOLINT(cert-err33-c): a cut line is still the line
  debugline line;
  // mGBA passes the program's level n on as the log level 1 << n.
  for (unsigned bits = static_cast<unsigned>(level); bits > 1; bits >>= 1) ++line.level;
  line.text = text;
  debugsink->push_back(line);
}

// The logger of every run: quiet but for the program's debug output.
struct mLogger collectinglogger = {collectlog, nullptr};

// Makes the collecting logger mGBA's, once for the process.
void installlogger() {
  static const bool installed = (mLogSetDefaultLogger(&collectinglogger), true);
  (void)installed;
}

// Turns the core's XBGR8 frame buffer into an RGB picture.
picture topicture(const std::vector<color_t> &buffer, unsigned width, unsigned height) {
  picture image;
  image.width = width;
  image.height = height;
  image.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    std::uint32_t pixel = buffer[i] & 0x00FFFFFF;
    image.rgb.push_back(static_cast<unsigned char>(pixel));
    image.rgb.push_back(static_cast<unsigned char>(pixel >> 8));
    image.rgb.push_back(static_cast<unsigned char>(pixel >> 16));
  }
  return image;
}

// Fills EWRAM from ewramfrom, and IWRAM up to the BIOS's part, with words
// that are never zero and differ from their neighbours, as a program may
// find them.
void filljunk(struct mCore *core, std::uint32_t ewramfrom) {
  struct range {
    std::uint32_t start, end;
  };
  const range ranges[] = {{ewramfrom, 0x02040000}, {0x03000000, 0x03007FA0}};
  for (const range &r : ranges)
    for (std::uint32_t at = r.start; at < r.end; at += 4)
      core->rawWrite32(core, at, -1, 0xBAD00000u ^ (at & 0xFFFFF));
}

// The size of the file at path in bytes, 0 when it cannot be read.
std::uint32_t imagesize(const std::string &path) {
  struct VFile *file = VFileOpen(path.c_str(), O_RDONLY);
  if (!file) return 0;
  std::uint32_t size = static_cast<std::uint32_t>(file->size(file));
  file->close(file);
  return size;
}

// Boots the ROM at path and runs up to frames frames; with untilhalt, stops
// after the first frame that ends with the CPU halted.
bootresult runrom(const std::string &path, int frames, startingram ram, loadas load, bool untilhalt) {
  static_assert(sizeof(color_t) == 4, "mGBA's frame buffer is expected to hold 32-bit pixels");
  bootresult result;
  installlogger();
  struct mCore *core = mCoreFind(path.c_str());
  if (!core) {
    result.error = "mGBA does not take " + path + " as a ROM";
    return result;
  }
  if (!core->init(core)) {
    result.error = "mGBA's core did not start";
    return result;
  }
  mCoreInitConfig(core, nullptr);
  unsigned width = 0, height = 0;
  core->desiredVideoDimensions(core, &width, &height);
  std::vector<color_t> buffer(static_cast<std::size_t>(width) * height);
  core->setVideoBuffer(core, buffer.data(), width);
  bool loaded = false;
  if (load == loadas::detect) {
    loaded = mCoreLoadFile(core, path.c_str());
    if (loaded && looksmultiboot(path)) load = loadas::multiboot;
  } else if (struct VFile *file = VFileOpen(path.c_str(), O_RDONLY)) {
    // The machine keeps the file open while it runs and closes it at deinit.
    struct GBA *gba = static_cast<struct GBA *>(core->board);
    loaded = load == loadas::cartridge ? GBALoadROM(gba, file) : GBALoadMB(gba, file);
    if (!loaded) file->close(file);
  }
  if (!loaded) {
    result.error = "mGBA could not load " + path;
    mCoreConfigDeinit(&core->config);
    core->deinit(core);
    return result;
  }
  core->reset(core);
  if (ram == startingram::junk) {
    // A multiboot image lies at the start of EWRAM, as the BIOS leaves it.
    std::uint32_t image = load == loadas::multiboot ? (imagesize(path) + 3) & ~3u : 0;
    filljunk(core, 0x02000000 + std::min<std::uint32_t>(image, 0x40000));
  }
  const struct ARMCore *cpu = static_cast<struct ARMCore *>(core->cpu);
  debugsink = &result.debuglines;
  while (result.frames < frames) {
    core->runFrame(core);
    ++result.frames;
    if (untilhalt && cpu->halted) break;
  }
  debugsink = nullptr;
  result.halted = cpu->halted != 0;
  const std::uint32_t iwram = 0x03000000, iwramsize = 0x8000;
  result.iwram.resize(iwramsize);
  for (std::uint32_t at = 0; at < iwramsize; ++at)
    result.iwram[at] = static_cast<std::uint8_t>(core->rawRead8(core, iwram + at, -1));

  char title[32] = {};
  char code[32] = {};
  core->getGameTitle(core, title);
  core->getGameCode(core, code);
  result.title = title;
  result.code = code;
  result.frame = topicture(buffer, width, height);
  result.ok = true;
  mCoreConfigDeinit(&core->config);
  core->deinit(core);
  return result;
}

}  // namespace

bootresult bootrom(const std::string &path, int frames, startingram ram, loadas load) {
  return runrom(path, frames, ram, load, false);
}

bootresult bootuntilhalt(const std::string &path, int maxframes, startingram ram, loadas load) {
  return runrom(path, maxframes, ram, load, true);
}

bool looksmultiboot(const std::string &path) {
  struct VFile *file = VFileOpen(path.c_str(), O_RDONLY);
  if (!file) return false;
  bool multiboot = GBAIsMB(file);
  file->close(file);
  return multiboot;
}
