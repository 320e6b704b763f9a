#pragma once
// Plane geometry of the UI canvas: points, rectangles and 2D affine maps.

#include <algorithm>
#include <cmath>

namespace engine {

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Point2&) const = default;
};

// Axis-aligned rectangle by its lower-left corner and size.
struct Rect2 {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool Contains(Point2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const Rect2&) const = default;
};

// The smallest upright box around four points (a quad's corners).
struct Box2 {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    bool Finite() const {
        return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
    }
};
inline Box2 BoxOf(const Point2 (&p)[4]) {
    Box2 box{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Point2& q : p) {
        box.minX = std::min(box.minX, q.x);
        box.minY = std::min(box.minY, q.y);
        box.maxX = std::max(box.maxX, q.x);
        box.maxY = std::max(box.maxY, q.y);
    }
    return box;
}

// Maps local (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2 Translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    // Counter-clockwise by the given angle in radians (y up).
    static Affine2 Rotation(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }

    Point2 Apply(Point2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: applies o first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // False when the map collapses the plane (a zero scale); then `out` is untouched.
    bool Inverse(Affine2& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
};

}  // namespace engine
