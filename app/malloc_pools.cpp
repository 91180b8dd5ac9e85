#include "app/malloc_pools.hpp"

#include <cstdlib>  // says whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tapfarm::MallocPools {

#if defined(__GLIBC__)

void KeepOne() {
  // One pool for every thread: the decoding threads spend their time inflating pictures, not
  // waiting on the pool's lock (the farm loads as fast with one as with a pool each).
  constexpr int kPools = 1;
  mallopt(M_ARENA_MAX, kPools);
}

void ReturnFreed() { malloc_trim(0); }

#else

void KeepOne() {}
void ReturnFreed() {}

#endif

}  // namespace tapfarm::MallocPools
