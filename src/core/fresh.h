// fresh.h — resetting a record in place to a fresh, value-initialised value.
#pragma once

#include <new>
#include <type_traits>

// Gives `record` the value `T()` has: zero everywhere (padding too) but for the default
// member initialisers. Built in place, so a record of megabytes needs no stack temporary.
template <typename T> void resetToFresh(T& record) {
    static_assert(std::is_trivially_destructible<T>::value, "a record holds plain values only");
    new (&record) T();
}
