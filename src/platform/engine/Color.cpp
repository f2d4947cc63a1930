/*
 * Converts colours between float components and hex text. Parsing divides each byte by 255, and
 * writing goes back through To8, so a parsed colour prints as the same bytes.
 */
#include "platform/engine/Color.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha stays 1 when only six digits are given.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::string Color::ToHex() const {
    // Exactly '#', eight digits and the terminator.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", R8(), G8(), B8(), A8());
    return buf;
}

uint8_t Color::R8() const { return To8(r); }
uint8_t Color::G8() const { return To8(g); }
uint8_t Color::B8() const { return To8(b); }
uint8_t Color::A8() const { return To8(a); }

}  // namespace Engine
