/*
 * Implements the rotation and matrix maths of scene transforms. In a product a * b of quaternions
 * or matrices, b applies first. Euler and TRS divide by the squared norm, so a non-zero quaternion
 * that is not of unit length still gives a pure rotation there, while Rotate uses the components
 * as they are.
 */
#include "engine/Math3D.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360). fmod keeps the sign, so -90 becomes 270; the last test catches a
// tiny negative angle whose sum with 360 rounds to exactly 360.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    const float len = axis.Length();
    if (len <= 0.0f) return Identity();
    const float half = degrees * kDegToRad * 0.5f;
    // Dividing by the length normalises the axis, so callers may pass one of any non-zero length.
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromEuler(const Vec3& d) {
    const Quat qx = AngleAxis(d.x, {1, 0, 0});
    const Quat qy = AngleAxis(d.y, {0, 1, 0});
    const Quat qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

// Reads the angles from matrix entries: m12 is -sin(x), while y and z come from ratios in which
// cos(x) cancels out.
Vec3 Quat::Euler() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const float n = x * x + y * y + z * z + w * w;
    const float s = n > 0.0f ? 2.0f / n : 0.0f;
    const float m00 = 1 - s * (y * y + z * z), m02 = s * (x * z + y * w);
    const float m10 = s * (x * y + z * w), m11 = 1 - s * (x * x + z * z), m12 = s * (y * z - x * w);
    const float m20 = s * (x * z - y * w), m22 = 1 - s * (x * x + y * y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::fmax(-1.0f, std::fmin(1.0f, -m12));
    const float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Near x = 90 or -90 degrees cos(x) vanishes and y and z turn about the same axis, so z is
        // set to 0 and y takes the whole turn.
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, a short form that holds for unit
// quaternions.
Vec3 Quat::Rotate(const Vec3& v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Inverse() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n <= 0.0f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Mat4 Mat4::TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    const float x = r.x, y = r.y, z = r.z, w = r.w;
    const float n = x * x + y * y + z * z + w * w;
    const float k = n > 0.0f ? 2.0f / n : 0.0f;
    Mat4 out;
    // Columns are the rotated, scaled axes.
    out.m[0] = (1 - k * (y * y + z * z)) * s.x;
    out.m[1] = (k * (x * y + z * w)) * s.x;
    out.m[2] = (k * (x * z - y * w)) * s.x;
    out.m[3] = 0;
    out.m[4] = (k * (x * y - z * w)) * s.y;
    out.m[5] = (1 - k * (x * x + z * z)) * s.y;
    out.m[6] = (k * (y * z + x * w)) * s.y;
    out.m[7] = 0;
    out.m[8] = (k * (x * z + y * w)) * s.z;
    out.m[9] = (k * (y * z - x * w)) * s.z;
    out.m[10] = (1 - k * (x * x + y * y)) * s.z;
    out.m[11] = 0;
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + r] * o.m[c * 4 + k];
            out.m[c * 4 + r] = sum;
        }
    return out;
}

Vec3 Mat4::TransformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::TransformVector(const Vec3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

bool Mat4::Inverse(Mat4& out) const {
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    // Cofactors of the first row with their signs included, so the determinant is a plain sum;
    // they also form the first column of the inverse.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    out = Mat4{};
    // out is already identity here. The determinant shrinks with the product of the scales: a
    // uniform 0.001 gives about 1e-9 and still inverts.
    if (std::fabs(det) < 1e-20f) return false;
    const float inv = 1.0f / det;
    // Inverse of the 3x3 part (row-major names, column-major storage).
    const float r00 = A * inv, r01 = -(b * i - c * h) * inv, r02 = (b * f - c * e) * inv;
    const float r10 = B * inv, r11 = (a * i - c * g) * inv, r12 = -(a * f - c * d) * inv;
    const float r20 = C * inv, r21 = -(a * h - b * g) * inv, r22 = (a * e - b * d) * inv;
    out.m[0] = r00; out.m[4] = r01; out.m[8] = r02;
    out.m[1] = r10; out.m[5] = r11; out.m[9] = r12;
    out.m[2] = r20; out.m[6] = r21; out.m[10] = r22;
    const float tx = m[12], ty = m[13], tz = m[14];
    // From p = M * q + t follows q = inverse(M) * (p - t), so the new translation is -inverse(M) *
    // t.
    out.m[12] = -(r00 * tx + r01 * ty + r02 * tz);
    out.m[13] = -(r10 * tx + r11 * ty + r12 * tz);
    out.m[14] = -(r20 * tx + r21 * ty + r22 * tz);
    return true;
}

}  // namespace engine
