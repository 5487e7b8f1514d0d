// Headless runs of mGBA's core: load, run frames, read the frame buffer.
#include "boot.h"

#include <mgba/core/core.h>
#include <mgba/core/log.h>

#include <cstdarg>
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

}  // namespace

bootresult bootrom(const std::string &path, int frames) {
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
  for (int i = 0; i < frames; ++i) core->runFrame(core);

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
