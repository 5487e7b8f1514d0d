// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "addoptions.h"

#include "effectivetargets.h"

addedoptions addoptions(const std::string &name) {
  addedoptions added;
  added.known = true;
  if (name == "stack_size") {
    added.flags = {"-DSTACK_SIZE=" + std::to_string(stacksize())};
  } else if (name == "float16") {
    // _Float16 on ARM is the IEEE half-precision format.
    added.flags = {"-mfp16-format=ieee"};
  } else if (name != "ieee" && name != "float32" && name != "float64" && name != "float32x" &&
             name != "float64x" && name != "float128" && name != "float128x" && name != "__float128" &&
             name != "tls" && name != "bind_pic_locally" && name != "arm_neon" && name != "arm_fp16" &&
             name != "c99_runtime") {
    // ieee: only Alpha, SH and RX need options; the wider float types,
    // NEON and FP16 in VFP registers come with an effective target the
    // kit lacks; TLS needs nothing more here; the kit compiles no PIC.
    added.known = false;
  }
  return added;
}
