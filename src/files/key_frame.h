#pragma once

#include <cstdint>
#include <vector>

#include "files/file_reader.h"
#include "render/math/matrix.h"
#include "render/math/quaternion.h"

struct PositionKey {
    int32_t time = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct ScaleKey {
    int32_t time = 0;
    float sx = 1.0f;
    float sy = 1.0f;
    float sz = 1.0f;
    // The scale axis as a quaternion; kept as read, not used when evaluating.
    float qx = 0.0f;
    float qy = 0.0f;
    float qz = 0.0f;
    float qw = 1.0f;
};

// Key-frame tracks of a model node: keys in ascending time, as read or added. Evaluate writes
// the track's matrix at a time; with two or more keys, at or after the last key it writes nothing
// (the caller starts from the identity), and before the first key the position and rotation
// tracks extrapolate the first pair. A scale track animates only its single key.

class KeyTrack {
public:
    // A signed key count, then 20-byte records (time, x, y, z, four unused bytes). False, with
    // nothing appended, when the count promises more records than the input holds.
    bool Read(CFileReader& reader);
    void AddKey(int32_t time, float x, float y, float z);
    void Evaluate(int32_t time, Matrix& out) const;

    std::vector<PositionKey> m_keys;
};

class RotationKeyTrack {
public:
    // A signed key count, then 20-byte records (time, quaternion x, y, z, w).
    bool Read(CFileReader& reader);
    // angle in radians about the axis.
    void AddKey(int32_t time, float axisX, float axisY, float axisZ, float angle);
    void Evaluate(int32_t time, Matrix& out) const;

    std::vector<RotationKey> m_keys;
};

class ScaleKeyTrack {
public:
    void AddKey(int32_t time, float sx, float sy, float sz, float axisX, float axisY, float axisZ,
                float angle);
    void Evaluate(int32_t time, Matrix& out) const;

    std::vector<ScaleKey> m_keys;
};

// The weighted blend of two rotation keys along the shorter arc, plus `spins` half turns. The
// result is not normalised and its time is not set.
RotationKey InterpolateRotationKeys(float t, const RotationKey& a, const RotationKey& b, int spins);
