#pragma once

// Wide vector registers make the turn's loops about twice as fast, but a
// build for any x86-64 may not assume them: a function marked so is built
// both ways and the loader picks.
#if defined(__x86_64__)
#define WITH_WIDE_VECTORS_WHERE_AVAILABLE __attribute__((target_clones("avx2", "default")))
#else
#define WITH_WIDE_VECTORS_WHERE_AVAILABLE
#endif
