#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// An allocator whose vectors leave the elements a resize adds unwritten, not even by the
// type's member initialisers, for storage that is written whole straight after it grows, where
// clearing it first would be a wasted pass. Copies and inserted values are made as usual.
template <class T> struct UninitialisedAllocator : std::allocator<T> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    template <class U> struct rebind { using other = UninitialisedAllocator<U>; };
    UninitialisedAllocator() = default;
    template <class U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    // The containers call these through std::allocator_traits, never by name.
    template <class U> void construct(U*) noexcept {}
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
