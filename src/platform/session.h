#pragma once
// The session's program-wide objects (session fields, record instances, default forms), each made
// on first use and kept until reset(). A test fixture resets between tests. GUI thread only.
#include <memory>
#include <typeindex>

namespace session {

namespace detail {
void* find(std::type_index type);
void add(std::type_index type, void* object, void (*destroy)(void*));
}  // namespace detail

// The one T of this session, made at the first call.
template <class T>
T& instance()
{
    if (void* p = detail::find(typeid(T)))
        return *static_cast<T*>(p);
    // Made before it is registered: whatever T's constructor asks for is registered first, and so
    // outlives T.
    auto made = std::make_unique<T>();
    detail::add(typeid(T), made.get(), [](void* p) { delete static_cast<T*>(p); });
    return *made.release();
}

// Destroys every instance, the newest first.
void reset();

}  // namespace session
