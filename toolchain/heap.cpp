// The heap behind malloc and new: newlib asks _sbrk for more memory, and it
// hands out EWRAM from the end of the program's EWRAM sections up to the end
// of EWRAM, and no further. A request that does not fit fails the way
// newlib expects, so malloc returns null with errno ENOMEM and new throws
// std::bad_alloc.
#include <errno.h>
#include <stddef.h>
#include <stdint.h>

// newlib's system call interface: a call reports its error in the plain
// global errno, which newlib's wrapper _sbrk_r hands on to the errno
// programs read.
#undef errno
extern "C" int errno;

extern "C" {

// The heap's ends, from the linker script, by its names.
extern char __heap_start[];  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern char __heap_end[];    // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// Moves the heap's end by incr bytes and returns where it was; returns
// (void *)-1 with errno ENOMEM when the new end would leave the heap.
__attribute__((weak)) void *_sbrk(ptrdiff_t incr);
}

namespace {

// The heap's current end; 0 until the first call (.sbss is zero at start-up).
// In EWRAM, with the libraries' data: IWRAM is left to the program.
__attribute__((section(".sbss"))) uintptr_t heaptop;

}  // namespace

void *_sbrk(ptrdiff_t incr) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(__heap_start);
  const uintptr_t limit = reinterpret_cast<uintptr_t>(__heap_end);
  const uintptr_t top = heaptop != 0 ? heaptop : start;
  const size_t change = incr >= 0 ? static_cast<size_t>(incr) : 0 - static_cast<size_t>(incr);
  if (incr >= 0 ? change > limit - top : change > top - start) {
    errno = ENOMEM;
    return reinterpret_cast<void *>(-1);  // NOLINT(performance-no-int-to-ptr): the failure value newlib expects
  }
  heaptop = incr >= 0 ? top + change : top - change;
  return __heap_start + (top - start);
}
