// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The profile run in mGBA's core (libmgba): a timing event every
// sampleperiod cycles notes the address of the instruction the CPU is at.
// The library is opened for the run only: linked in, its 170-odd
// dependencies would cost every start of gbaplace a tenth of a second,
// also in the links that run none.
#include "profile.h"

#include <mgba/core/core.h>
#include <mgba/core/log.h>
#include <mgba/core/timing.h>
#include <mgba/internal/arm/arm.h>
#include <mgba/internal/gba/gba.h>

#include <dlfcn.h>

#include <cstdarg>

namespace {

// Drops every line of mGBA's log: the run is quiet.
void droplog(struct mLogger *, int, enum mLogLevel, const char *, va_list) {}
struct mLogger quietlogger = {droplog, nullptr};

// The functions of mGBA's library the run calls (the rest are the core's
// own, reached through its structure).
struct mgbalibrary {
  void *handle = nullptr;
  decltype(&mLogSetDefaultLogger) setdefaultlogger = nullptr;
  decltype(&mCoreFind) corefind = nullptr;
  decltype(&mCoreInitConfig) initconfig = nullptr;
  decltype(&mCoreConfigDeinit) configdeinit = nullptr;
  decltype(&mCoreLoadFile) loadfile = nullptr;
  decltype(&mTimingSchedule) schedule = nullptr;
  decltype(&mTimingDeschedule) deschedule = nullptr;
};

// The function name of the library, in to.
template <typename function>
bool find(void *handle, const char *name, function &to) {
  to = reinterpret_cast<function>(dlsym(handle, name));
  return to != nullptr;
}

// Opens mGBA's library (by its soname, MGBA_SONAME); on failure says why.
bool openmgba(mgbalibrary &m, std::string &error) {
  m.handle = dlopen(MGBA_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!m.handle) {
    const char *why = dlerror();
    error = why ? why : "cannot open " MGBA_SONAME;
    return false;
  }
  if (find(m.handle, "mLogSetDefaultLogger", m.setdefaultlogger) && find(m.handle, "mCoreFind", m.corefind) &&
      find(m.handle, "mCoreInitConfig", m.initconfig) && find(m.handle, "mCoreConfigDeinit", m.configdeinit) &&
      find(m.handle, "mCoreLoadFile", m.loadfile) && find(m.handle, "mTimingSchedule", m.schedule) &&
      find(m.handle, "mTimingDeschedule", m.deschedule))
    return true;
  error = MGBA_SONAME " lacks a function the run needs";
  dlclose(m.handle);
  m.handle = nullptr;
  return false;
}

// The run's sampling: the event, the CPU, where the samples go and how
// the next is scheduled.
struct sampler {
  struct mTimingEvent event;
  struct ARMCore *cpu;
  profile *into;
  decltype(&mTimingSchedule) schedule;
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
  s->schedule(timing, &s->event, sampleperiod - static_cast<int32_t>(late));
}

}  // namespace

profile runprofile(const std::string &path) {
  profile result;
  mgbalibrary m;
  if (!openmgba(m, result.error)) return result;
  m.setdefaultlogger(&quietlogger);
  struct mCore *core = m.corefind(path.c_str());
  if (!core) {
    result.error = "mGBA does not take " + path + " as a ROM";
    return result;
  }
  if (!core->init(core)) {
    result.error = "mGBA's core did not start";
    return result;
  }
  m.initconfig(core, nullptr);
  unsigned width = 0, height = 0;
  core->desiredVideoDimensions(core, &width, &height);
  std::vector<color_t> buffer(static_cast<size_t>(width) * height);
  core->setVideoBuffer(core, buffer.data(), width);
  if (!m.loadfile(core, path.c_str())) {
    result.error = "mGBA could not load " + path;
    m.configdeinit(&core->config);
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
  s.schedule = m.schedule;
  m.schedule(&gba->timing, &s.event, sampleperiod);
  for (result.frames = 0; result.frames < profileframes; ++result.frames) {
    core->setKeys(core, keysatframe(result.frames));
    core->runFrame(core);
    const bool interruptsoff = core->rawRead16(core, 0x04000200, -1) == 0;
    if (s.cpu->halted && interruptsoff) {
      result.ended = true;
      break;
    }
  }
  m.deschedule(&gba->timing, &s.event);
  const uint32_t iwram = 0x03000000, iwramsize = 0x8000;
  result.iwram.resize(iwramsize);
  for (uint32_t at = 0; at < iwramsize; ++at)
    result.iwram[at] = static_cast<uint8_t>(core->rawRead8(core, iwram + at, -1));
  result.ok = true;
  m.configdeinit(&core->config);
  core->deinit(core);
  return result;
}
