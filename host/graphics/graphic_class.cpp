#include "host/graphics/graphic_class.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace host {

namespace {

struct Registry {
    std::mutex Lock;
    std::vector<TGraphicClass> Classes;
};

Registry& Classes() {
    static Registry registry;
    return registry;
}

} // namespace

void RegisterGraphicClass(const TGraphicClass& graphicClass) {
    Registry& registry = Classes();
    std::lock_guard<std::mutex> guard(registry.Lock);
    const auto it =
        std::find_if(registry.Classes.begin(), registry.Classes.end(),
                     [&](const TGraphicClass& c) { return c.Name == graphicClass.Name; });
    if (it != registry.Classes.end())
        *it = graphicClass;
    else
        registry.Classes.push_back(graphicClass);
}

void UnregisterGraphicClassName(const std::string& name) {
    Registry& registry = Classes();
    std::lock_guard<std::mutex> guard(registry.Lock);
    std::erase_if(registry.Classes, [&](const TGraphicClass& c) { return c.Name == name; });
}

std::unique_ptr<TGraphicClass> FindGraphicClass(const std::string& name) {
    Registry& registry = Classes();
    std::lock_guard<std::mutex> guard(registry.Lock);
    for (const auto& c : registry.Classes)
        if (c.Name == name)
            return std::make_unique<TGraphicClass>(c);
    return nullptr;
}

} // namespace host
