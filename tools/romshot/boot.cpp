// Headless runs of mGBA's core: load, run frames, read the frame buffer.
#include "boot.h"

#include <mgba/core/core.h>
#include <mgba/core/log.h>
#include <mgba/internal/arm/arm.h>

#include <cstdarg>
#include <cstdint>
#include <vector>

namespace {

// Drops the emulator's log lines.
void quietlog(struct mLogger *, int, enum mLogLevel, const char *, va_list) {}

// A logger that says nothing, for every run.
struct mLogger quietlogger = {quietlog, nullptr};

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

// Fills EWRAM, and IWRAM up to the BIOS's part, with words that are never
// zero and differ from their neighbours, as a cartridge may find them.
void filljunk(struct mCore *core) {
  struct range {
    std::uint32_t start, end;
  };
  const range ranges[] = {{0x02000000, 0x02040000}, {0x03000000, 0x03007FA0}};
  for (const range &r : ranges)
    for (std::uint32_t at = r.start; at < r.end; at += 4)
      core->rawWrite32(core, at, -1, 0xBAD00000u ^ (at & 0xFFFFF));
}

}  // namespace

bootresult bootrom(const std::string &path, int frames, startingram ram) {
  static_assert(sizeof(color_t) == 4, "mGBA's frame buffer is expected to hold 32-bit pixels");
  bootresult result;
  mLogSetDefaultLogger(&quietlogger);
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
  if (!mCoreLoadFile(core, path.c_str())) {
    result.error = "mGBA could not load " + path;
    mCoreConfigDeinit(&core->config);
    core->deinit(core);
    return result;
  }
  core->reset(core);
  if (ram == startingram::junk) filljunk(core);
  for (int i = 0; i < frames; ++i) core->runFrame(core);
  result.halted = static_cast<struct ARMCore *>(core->cpu)->halted != 0;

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
