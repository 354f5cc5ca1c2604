/*
 * Routes the replaced operators through allocate and release, which keep a running total and its
 * high-water mark in two atomics, sizing a block with malloc_usable_size both times so that
 * freeing subtracts exactly what allocating added.
 */
#include "bench/allocation_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
  // malloc(0) may return null, which the next line would take for exhaustion.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t usable = malloc_usable_size(block);
  const std::size_t now =
      live.fetch_add(usable, std::memory_order_relaxed) + usable;
  std::size_t most = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads most, so the loop ends once another thread has stored a peak at
  // least as high.
  while (now > most &&
         !peak.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
  }
  return block;
}

void release(void* block) noexcept {
  if (block == nullptr) return;
  live.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

std::size_t liveBytes() { return live.load(std::memory_order_relaxed); }

std::size_t peakBytes() { return peak.load(std::memory_order_relaxed); }

void resetPeakBytes() { peak.store(liveBytes(), std::memory_order_relaxed); }

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
