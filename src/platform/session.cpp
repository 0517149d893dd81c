#include "platform/session.h"

#include <unordered_map>
#include <vector>

namespace session {
namespace {

struct Entry {
    std::type_index type;
    void* object;
    void (*destroy)(void*);
};

struct Registry {
    std::vector<Entry> order;
    std::unordered_map<std::type_index, void*> byType;
};

Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace

namespace detail {

void* find(std::type_index type)
{
    const auto& m = registry().byType;
    const auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

void add(std::type_index type, void* object, void (*destroy)(void*))
{
    Registry& r = registry();
    r.order.push_back({type, object, destroy});
    r.byType.emplace(type, object);
}

}  // namespace detail

void reset()
{
    Registry& r = registry();
    // One at a time, so a destructor still finds the older instances it relies on.
    while (!r.order.empty()) {
        const Entry e = r.order.back();
        r.order.pop_back();
        r.byType.erase(e.type);
        e.destroy(e.object);
    }
}

}  // namespace session
