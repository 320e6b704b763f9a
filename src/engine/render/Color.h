#pragma once
// An RGBA colour with float channels in 0..1 (tints multiply).

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color& o) const = default;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& from, const Color& to, float t);
};

// Parses "rrggbb" or "rrggbbaa" hex digits (no '#'); nothing on any other text.
std::optional<Color> ParseHexColor(std::string_view hex);

std::uint8_t ColorChannelToByte(float channel);

}  // namespace engine
