/*
 * Puts task memory on the C heap, raising 0 bytes to 1 because realloc may return null for 0.
 */
#include "platform/taskmemory.h"

#include <algorithm>
#include <cstdlib>

void* CoTaskMemAlloc(size_t size) { return CoTaskMemRealloc(nullptr, size); }

void* CoTaskMemRealloc(void* block, size_t size) { return std::realloc(block, std::max<size_t>(size, 1)); }

void CoTaskMemFree(void* block) { std::free(block); }
