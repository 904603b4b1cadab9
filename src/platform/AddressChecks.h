#pragma once
// The address checker of sanitizer builds: memory that is given back while it
// stays mapped (pages of a read text, pieces kept for reuse) is marked
// unreadable, so a late read is reported; in other builds the marks do nothing.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KV_ADDRESS_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_ADDRESS_CHECKS 1
#endif
#endif
#ifdef KV_ADDRESS_CHECKS
#include <sanitizer/asan_interface.h>
#endif

namespace AddressChecks {

#ifdef KV_ADDRESS_CHECKS
constexpr bool kOn = true;
#else
constexpr bool kOn = false;
#endif

inline void MarkUnreadable([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t size)
{
#ifdef KV_ADDRESS_CHECKS
    ASAN_POISON_MEMORY_REGION(start, size);
#endif
}

inline void MarkReadable([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t size)
{
#ifdef KV_ADDRESS_CHECKS
    ASAN_UNPOISON_MEMORY_REGION(start, size);
#endif
}

// Whether the checker reports a read of the byte at `at`.
inline bool IsUnreadable([[maybe_unused]] const void* at)
{
#ifdef KV_ADDRESS_CHECKS
    return __asan_address_is_poisoned(at) != 0;
#else
    return false;
#endif
}

}  // namespace AddressChecks
