#include "files/key_frame.h"

#include <cmath>

#include "files/map_read.h"

namespace {

constexpr size_t kKeyRecordSize = 20;

// The first key after `time` (index >= 1), or 0 when time is at or past the last key (and for
// a single key).
template <typename Keys> size_t FindSpan(const Keys& keys, int32_t time) {
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time > time)
            return i;
    return 0;
}

template <typename Key> float SpanFraction(const Key& a, const Key& b, int32_t time) {
    if (a.time == b.time)
        return 0.0f; // keys out of order in a file: take the earlier one
    return static_cast<float>(static_cast<int64_t>(time) - a.time) /
           static_cast<float>(static_cast<int64_t>(b.time) - a.time);
}

// A track's records: a count, then count records of a time and four floats, made into keys by
// make. A count of 0 or below is an empty track.
template <typename Key, typename Make>
bool ReadKeys(CFileReader& reader, std::vector<Key>& keys, Make make) {
    const int32_t count = reader.I32();
    if (reader.Failed())
        return false;
    if (count <= 0)
        return true;
    if (!HasRecords(reader, count, kKeyRecordSize))
        return false;
    keys.reserve(keys.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        float values[4];
        const int32_t time = reader.I32();
        for (float& value : values)
            value = reader.F32();
        keys.push_back(make(time, values));
    }
    return !reader.Failed();
}

} // namespace

bool KeyTrack::Read(CFileReader& reader) {
    // The fourth float of a position is padding.
    return ReadKeys(reader, m_keys, [](int32_t time, const float v[4]) {
        return PositionKey{time, v[0], v[1], v[2]};
    });
}

void KeyTrack::AddKey(int32_t time, float x, float y, float z) {
    m_keys.push_back(PositionKey{time, x, y, z});
}

void KeyTrack::Evaluate(int32_t time, Matrix& out) const {
    if (m_keys.empty()) {
        out = g_identityMatrix;
        return;
    }
    if (m_keys.size() == 1) {
        const PositionKey& k = m_keys.front();
        out.MakeTranslation(k.x, k.y, k.z);
        return;
    }
    // Past the last key the track writes nothing: the caller's matrix stands.
    const size_t i = FindSpan(m_keys, time);
    if (i == 0)
        return;
    const PositionKey& a = m_keys[i - 1];
    const PositionKey& b = m_keys[i];
    const float t = SpanFraction(a, b, time);
    out.MakeTranslation((1.0f - t) * a.x + t * b.x, (1.0f - t) * a.y + t * b.y,
                        (1.0f - t) * a.z + t * b.z);
}

bool RotationKeyTrack::Read(CFileReader& reader) {
    return ReadKeys(reader, m_keys, [](int32_t time, const float v[4]) {
        return RotationKey{time, v[0], v[1], v[2], v[3]};
    });
}

void RotationKeyTrack::AddKey(int32_t time, float axisX, float axisY, float axisZ, float angle) {
    const float s = FSin(angle * 0.5f);
    const float c = FCos(angle * 0.5f);
    m_keys.push_back(RotationKey{time, axisX * s, axisY * s, axisZ * s, c});
}

void RotationKeyTrack::Evaluate(int32_t time, Matrix& out) const {
    if (m_keys.empty()) {
        out = g_identityMatrix;
        return;
    }
    if (m_keys.size() == 1) {
        out.FromQuaternionKey(m_keys.front());
        return;
    }
    const size_t i = FindSpan(m_keys, time);
    if (i == 0)
        return;
    const RotationKey& a = m_keys[i - 1];
    const RotationKey& b = m_keys[i];
    if (a.w == 1.0f && b.w == 1.0f) {
        out = g_identityMatrix;
        return;
    }
    out.FromQuaternionKey(InterpolateRotationKeys(SpanFraction(a, b, time), a, b, 0));
}

void ScaleKeyTrack::AddKey(int32_t time, float sx, float sy, float sz, float axisX, float axisY,
                           float axisZ, float angle) {
    const float s = FSin(angle * 0.5f);
    m_keys.push_back(
        ScaleKey{time, sx, sy, sz, axisX * s, axisY * s, axisZ * s, FCos(angle * 0.5f)});
}

void ScaleKeyTrack::Evaluate(int32_t time, Matrix& out) const {
    (void)time;
    if (m_keys.empty()) {
        out = g_identityMatrix;
        return;
    }
    // A scale track of several keys is not animated: it writes nothing.
    if (m_keys.size() == 1) {
        const ScaleKey& k = m_keys.front();
        out.MakeScale(k.sx, k.sy, k.sz);
    }
}

RotationKey InterpolateRotationKeys(float t, const RotationKey& a, const RotationKey& b,
                                    int spins) {
    const float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float k = FAbs(c);
    float wa, wb;
    if (1.0f - k < 0.000001f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float angle = std::acos(k);
        const float s = FSin(angle);
        const float phi = t * (angle + static_cast<float>(spins) * 3.141592f);
        wa = FSin(angle - phi) / s;
        wb = FSin(phi) / s;
    }
    if (c < 0.0f)
        wb = -wb;
    RotationKey r;
    r.x = wa * a.x + wb * b.x;
    r.y = wa * a.y + wb * b.y;
    r.z = wa * a.z + wb * b.z;
    r.w = wa * a.w + wb * b.w;
    return r;
}
