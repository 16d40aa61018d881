// The filter's working arrays: taken and released with the C allocator, so
// that a failed request is an answer, never an exception.
#pragma once

#include <cstdint>
#include <cstdlib>

// Makes `array` hold `count` elements, keeping what it held; returns 1, or
// 0 (the array as it was) when the size overflows or memory runs out.
template <typename T>
int grow_array(T *&array, size_t count) {
    if (count > SIZE_MAX / sizeof(T))
        return 0;
    void *grown = std::realloc(array, count * sizeof(T));
    if (grown == nullptr)
        return 0;
    array = static_cast<T *>(grown);
    return 1;
}

// Frees each array.
template <typename... T>
void free_arrays(T *...arrays) {
    (std::free(arrays), ...);
}
