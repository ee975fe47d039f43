// A C++ type's short readable name ("Eraser" for game::Eraser), for logs of unregistered types.
#pragma once
#include <string>
#include <typeinfo>

namespace engine {

std::string shortTypeName(const char* mangledName);
inline std::string shortTypeName(const std::type_info& type) { return shortTypeName(type.name()); }

}  // namespace engine
