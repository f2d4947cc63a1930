#pragma once
// Where a component registration is written, for the errors that name it (file and line).
// std::source_location where the standard library provides it; a compiler without it
// (clang 14 on libstdc++, which the fuzz targets build with) names no site.
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
namespace Engine {
using SourceLocation = std::source_location;
}  // namespace Engine
#else
#include <cstdint>
namespace Engine {
struct SourceLocation {
    static constexpr SourceLocation current() noexcept { return {}; }
    constexpr const char* file_name() const noexcept { return "(unknown file)"; }
    constexpr const char* function_name() const noexcept { return ""; }
    constexpr std::uint_least32_t line() const noexcept { return 0; }
    constexpr std::uint_least32_t column() const noexcept { return 0; }
};
}  // namespace Engine
#endif
