// Task memory: the blocks that are handed to the host, which frees them with CoTaskMemFree.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#include "iomodulezern/base.h"

/// Null only when memory has run out: a block of 0 bytes is a block too.
void* CoTaskMemAlloc(size_t size);

/// Resizes a block, or allocates one for null. On failure the result is null and the block is unchanged.
void* CoTaskMemRealloc(void* block, size_t size);

struct TaskMemoryDeleter {
  void operator()(void* block) const { CoTaskMemFree(block); }
};

/// Owns a block until it is released to the host.
template <class T>
using TaskMemoryPtr = std::unique_ptr<T, TaskMemoryDeleter>;

/// A zero-filled block of `count` records, or null when memory has run out.
template <class T>
TaskMemoryPtr<T[]> AllocateTaskArray(size_t count) {
  static_assert(std::is_trivial_v<T>);
  size_t size = 0;
  void* block = __builtin_mul_overflow(count, sizeof(T), &size) ? nullptr : CoTaskMemAlloc(size);
  if (block) std::memset(block, 0, size);
  return TaskMemoryPtr<T[]>(static_cast<T*>(block));
}

/// Resizes a block and leaves the added room as it comes, or allocates a zero-filled one for null. When memory has run
/// out, the result is null and the block is unchanged.
template <class T>
T* ResizeTaskArray(T* records, uint32_t count) {
  if (!records) return AllocateTaskArray<T>(count).release();
  size_t size = 0;
  return __builtin_mul_overflow(count, sizeof(T), &size) ? nullptr : static_cast<T*>(CoTaskMemRealloc(records, size));
}

/// A block with copies of the records, or null when memory has run out.
template <class T>
TaskMemoryPtr<T[]> CopyToTaskArray(std::span<const T> records) {
  TaskMemoryPtr<T[]> ptrCopy = AllocateTaskArray<T>(records.size());
  if (ptrCopy && !records.empty()) std::memcpy(ptrCopy.get(), records.data(), records.size_bytes());
  return ptrCopy;
}
