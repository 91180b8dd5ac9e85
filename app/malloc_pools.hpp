#pragma once

namespace tapfarm::MallocPools {

// Keeps the allocator to one pool, set before any thread starts: each thread that mallocs
// otherwise gets a pool of its own (the pictures' decoding threads), which keeps what it freed
// for the rest of the run.
void KeepOne();

// Hands memory freed inside the pools back to the system. Costs a walk over the free lists, so
// it runs once a scene's load is over, not on an ordinary frame.
void ReturnFreed();

}  // namespace tapfarm::MallocPools
