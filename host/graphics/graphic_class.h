#pragma once
// Class references for graphics: the name of a graphic class and a factory that makes a new,
// empty instance of it. The picture container copies a graphic by making a new instance of the
// graphic's own class and assigning the graphic to it; its file-format and clipboard-format
// registries map to these descriptors.

#include <functional>
#include <memory>
#include <string>

namespace host {

class TGraphic;

struct TGraphicClass {
    std::string Name; // what ClassName() of an instance answers
    std::function<std::unique_ptr<TGraphic>()> Create;
};

template <class T> const TGraphicClass& GraphicClassOf() {
    static const TGraphicClass graphicClass{
        T().ClassName(), [] { return std::unique_ptr<TGraphic>(std::make_unique<T>()); }};
    return graphicClass;
}

// The classes known by name. The picture container registers every class it is given; a
// class may also be registered on its own. Registering a name again replaces the entry.
// Thread-safe.
void RegisterGraphicClass(const TGraphicClass& graphicClass);
void UnregisterGraphicClassName(const std::string& name);
// Null when no class of that name is registered.
std::unique_ptr<TGraphicClass> FindGraphicClass(const std::string& name);

} // namespace host
