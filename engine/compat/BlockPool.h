#pragma once
// BlockPool: memory for the many small objects a level is made of (scene objects and their
// components), by size class: blocks of one size lie side by side in slabs, carry no
// allocator header, and a freed block is handed to the next object of its size. A level of
// ten thousand enemies allocates a quarter of a million of them; kept together, the frame's
// walk over one kind reads fewer cache lines and pages.
//
// A size class starts with small slabs, so a size few objects have stays cheap; once it has
// grown, its slabs are cut from arenas of 2 MiB, which the system may back with large pages:
// building a big level then takes a page fault per arena instead of one per 4 KiB.
//
// Sizes up to kLargest go to the pool, larger ones to the ordinary allocator. Blocks are
// aligned to 8 bytes (a class that needs more is refused where it declares itself). A size
// class whose blocks are all free again gives its slabs back, and an arena whose slabs are all
// given back goes back to the system, so a level that is left returns its memory. One thread
// only: the game's objects live on its main thread. Builds with AddressSanitizer use the
// ordinary allocator, so it sees every block's use and reuse.
#include <cstddef>
#include <vector>

namespace ek {

class BlockPool {
 public:
  static constexpr std::size_t kAlign = 8;
  static constexpr std::size_t kLargest = 512;
  static constexpr std::size_t kArenaBytes = 2 * 1024 * 1024;
  static constexpr std::size_t kArenaSlabBytes = 64 * 1024;

  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);

  // How many arenas are held now (for tests and benchmarks).
  static std::size_t ArenaCount();

  // What each size class holds now, for a benchmark to tell where a level's bytes go: the
  // classes with live blocks, smallest first (empty in builds that use the ordinary allocator).
  struct ClassCensus {
    std::size_t blockSize = 0;
    std::size_t live = 0;       // blocks in use
    std::size_t slabBytes = 0;  // room its slabs hold, used or not
  };
  static std::vector<ClassCensus> Census();
};

}  // namespace ek
