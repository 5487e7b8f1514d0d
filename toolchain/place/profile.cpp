// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The profile run in mGBA's core (libmgba): a timing event every
// sampleperiod cycles notes the address of the instruction the CPU is at.
#include "profile.h"

#include <mgba/core/core.h>
#include <mgba/core/log.h>
#include <mgba/core/timing.h>
#include <mgba/internal/arm/arm.h>
#include <mgba/internal/gba/gba.h>

#include <cstdarg>

namespace {

// Drops every line of mGBA's log: the run is quiet.
void droplog(struct mLogger *, int, enum mLogLevel, const char *, va_list) {}
struct mLogger quietlogger = {droplog, nullptr};

// The run's sampling: the event, the CPU and where the samples go.
struct sampler {
  struct mTimingEvent event;
  struct ARMCore *cpu;
  profile *into;
};

// Notes where the CPU is (the instruction before the one it fetches: pc
// reads two instructions ahead) and schedules the next sample.
void sample(struct mTiming *timing, void *context, uint32_t late) {
  sampler *s = static_cast<sampler *>(context);
  if (s->cpu->halted) {
    ++s->into->halted;
  } else {
    const uint32_t pc = static_cast<uint32_t>(s->cpu->gprs[ARM_PC]);
    s->into->samples.push_back(pc - (s->cpu->executionMode == MODE_THUMB ? 4 : 8));
  }
  mTimingSchedule(timing, &s->event, sampleperiod - static_cast<int32_t>(late));
}

}  // namespace

profile runprofile(const std::string &path) {
  profile result;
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
  std::vector<color_t> buffer(static_cast<size_t>(width) * height);
  core->setVideoBuffer(core, buffer.data(), width);
  if (!mCoreLoadFile(core, path.c_str())) {
    result.error = "mGBA could not load " + path;
    mCoreConfigDeinit(&core->config);
    core->deinit(core);
    return result;
  }
  core->reset(core);
  struct GBA *gba = static_cast<struct GBA *>(core->board);
  sampler s{};
  s.event.context = &s;
  s.event.callback = sample;
  s.event.name = "gbaplace sample";
  s.event.priority = 0x100;
  s.cpu = static_cast<struct ARMCore *>(core->cpu);
  s.into = &result;
  mTimingSchedule(&gba->timing, &s.event, sampleperiod);
  for (result.frames = 0; result.frames < profileframes; ++result.frames) {
    core->setKeys(core, keysatframe(result.frames));
    core->runFrame(core);
    const bool interruptsoff = core->rawRead16(core, 0x04000200, -1) == 0;
    if (s.cpu->halted && interruptsoff) {
      result.ended = true;
      break;
    }
  }
  mTimingDeschedule(&gba->timing, &s.event);
  const uint32_t iwram = 0x03000000, iwramsize = 0x8000;
  result.iwram.resize(iwramsize);
  for (uint32_t at = 0; at < iwramsize; ++at)
    result.iwram[at] = static_cast<uint8_t>(core->rawRead8(core, iwram + at, -1));
  result.ok = true;
  mCoreConfigDeinit(&core->config);
  core->deinit(core);
  return result;
}
