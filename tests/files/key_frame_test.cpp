/*
 * Checks how the position, rotation and scale tracks read their keys and turn a time into a
 * matrix. An empty track gives identity and a single key applies at any time. With several keys,
 * position and rotation tracks interpolate before the last key and write nothing from its time on,
 * while a scale track writes nothing at all. To see this, tests fill the matrix with a
 * recognisable scale or translation first and check whether it survives Evaluate.
 */
#include "files/key_frame.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/map_bytes.h"

namespace {

// The translation sits in row 3 of the matrix, not in its last column.
void ExpectTranslation(const Matrix& m, float x, float y, float z) {
    EXPECT_NEAR(m.m[3][0], x, 1e-5f);
    EXPECT_NEAR(m.m[3][1], y, 1e-5f);
    EXPECT_NEAR(m.m[3][2], z, 1e-5f);
}

TEST(KeyTrack, InterpolatesExtrapolatesAndWritesNothingPastTheLastKey) {
    KeyTrack track;
    track.AddKey(0, 0, 0, 0);
    track.AddKey(10, 10, 0, 20);
    const struct {
        int32_t time;
        float x, z;
    } cases[] = {{5, 5, 10}, {-5, -5, -10}, {0, 0, 0}};
    // Time 5 is halfway between the keys and gives (5, 0, 10). Time -5 carries the same line on
    // before the first key, with a fraction of -0.5, and gives (-5, 0, -10).
    for (const auto& c : cases) {
        Matrix m;
        m.MakeScale(7, 7, 7); // must be overwritten in every case
        track.Evaluate(c.time, m);
        ExpectTranslation(m, c.x, 0, c.z);
        EXPECT_FLOAT_EQ(m.m[0][0], 1.0f) << c.time;
    }
    // The time of the last key already counts as past the end, so 10 behaves like 50 and the
    // caller's matrix stays as it was.
    for (int32_t time : {10, 50}) {
        Matrix m;
        m.MakeScale(7, 7, 7);
        track.Evaluate(time, m);
        EXPECT_FLOAT_EQ(m.m[0][0], 7.0f) << time;
        ExpectTranslation(m, 0, 0, 0);
    }
}

TEST(KeyTrack, EmptyAndSingleKey) {
    KeyTrack track;
    Matrix m;
    m.MakeScale(3, 3, 3);
    track.Evaluate(0, m);
    EXPECT_TRUE(m.IsIdentity());
    track.AddKey(100, 1, 2, 3);
    // With one key there is no span to interpolate over, so its position applies even 1100 units
    // before its time.
    track.Evaluate(-1000, m);
    ExpectTranslation(m, 1, 2, 3);
}

TEST(KeyTrack, ReadConsumesCountAndTwentyBytesPerKey) {
    MapBytes bytes;
    bytes.I32(3);
    // A key takes 20 bytes: the time, three floats and a closing word that must be skipped. If it
    // were not, the second key would start four bytes early.
    for (int i = 0; i < 3; ++i)
        bytes.I32(i * 10).F32(1.0f * i).F32(2.0f * i).F32(3.0f * i).U32(0xDEADBEEF);
    bytes.U32(0x12345678); // what follows the track
    CFileReader reader(bytes.Bytes().data(), bytes.Size());
    KeyTrack track;
    ASSERT_TRUE(track.Read(reader));
    EXPECT_EQ(reader.Position(), 4u + 60u);
    ASSERT_EQ(track.m_keys.size(), 3u);
    EXPECT_EQ(track.m_keys[2].time, 20);
    EXPECT_FLOAT_EQ(track.m_keys[2].z, 6.0f);
    EXPECT_EQ(reader.U32(), 0x12345678u);
}

// A count of zero or less is a valid empty track, not an error: Read succeeds and leaves the
// reader right after the four bytes of the count.
TEST(KeyTrack, ReadOfZeroOrNegativeCountReadsNothingMore) {
    for (int32_t count : {0, -7}) {
        MapBytes bytes;
        bytes.I32(count).U32(99);
        CFileReader reader(bytes.Bytes().data(), bytes.Size());
        KeyTrack track;
        EXPECT_TRUE(track.Read(reader));
        EXPECT_EQ(reader.Position(), 4u);
        EXPECT_TRUE(track.m_keys.empty());
    }
}

TEST(KeyTrack, ReadRefusesACountPastTheEnd) {
    // The data holds 20 bytes after the count, one position key. The larger count times 20 does
    // not fit in 32 bits, so a check on a wrapped product could let it through.
    for (int32_t count : {2, 0x7FFFFFFF}) {
        MapBytes bytes;
        bytes.I32(count).I32(0).F32(1).F32(2).F32(3).U32(0);
        CFileReader reader(bytes.Bytes().data(), bytes.Size());
        KeyTrack track;
        EXPECT_FALSE(track.Read(reader));
        EXPECT_TRUE(track.m_keys.empty());
        RotationKeyTrack rotation;
        CFileReader again(bytes.Bytes().data(), bytes.Size());
        EXPECT_FALSE(rotation.Read(again));
        EXPECT_TRUE(rotation.m_keys.empty());
    }
}

TEST(RotationKeyTrack, AddKeyStoresHalfAngleQuaternion) {
    RotationKeyTrack track;
    track.AddKey(0, 0, 1, 0, 1.0f);
    ASSERT_EQ(track.m_keys.size(), 1u);
    // An angle of 1 about the y axis is stored as y = sin(0.5), about 0.479, and w = cos(0.5),
    // about 0.878.
    EXPECT_FLOAT_EQ(track.m_keys[0].y, std::sin(0.5f));
    EXPECT_FLOAT_EQ(track.m_keys[0].w, std::cos(0.5f));
    Matrix m, y;
    track.Evaluate(12345, m);
    y.MakeRotationY(1.0f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], y.m[r][c], 1e-6f);
}

TEST(RotationKeyTrack, HalfwayAndNothingWrittenAfterTheLastKey) {
    RotationKeyTrack track;
    track.AddKey(0, 0, 1, 0, 0.0f);
    track.AddKey(100, 0, 1, 0, 1.2f);
    Matrix m, expected;
    track.Evaluate(50, m);
    // Time 50 is half of the span from 0 to 100, so the angle is half of 1.2.
    expected.MakeRotationY(0.6f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], expected.m[r][c], 1e-5f);
    for (int32_t time : {100, 500}) {
        Matrix untouched;
        untouched.MakeScale(2, 2, 2);
        track.Evaluate(time, untouched);
        EXPECT_FLOAT_EQ(untouched.m[0][0], 2.0f) << time;
        // A rotation about y would put a sine here, so the zero shows that not even part of one
        // was written.
        EXPECT_FLOAT_EQ(untouched.m[0][2], 0.0f) << time;
    }
}

TEST(RotationKeyTrack, TwoIdentityKeysGiveIdentity) {
    RotationKeyTrack track;
    // Equal quaternions have an angle of 0 between them, and the usual spherical formula would
    // divide by its sine. The result must be an exact identity.
    track.m_keys = {RotationKey{0, 0, 0, 0, 1}, RotationKey{10, 0, 0, 0, 1}};
    Matrix m;
    m.MakeScale(2, 2, 2);
    track.Evaluate(5, m);
    EXPECT_TRUE(m.IsIdentity());
}

TEST(InterpolateRotationKeys, NegativeDotTakesTheShorterArc) {
    const float s = std::sin(0.3f), c = std::cos(0.3f);
    RotationKey a{0, 0, 0, 0, 1};
    // The dot product with a is -cos(0.3), about -0.955. A quaternion and its negative are the
    // same rotation, so the blend has to flip one of them; halfway is then half of 0.3, not a
    // point on the long way round.
    RotationKey b{0, 0, -s, 0, -c}; // the same rotation as (0, s, 0, c)
    RotationKey half = InterpolateRotationKeys(0.5f, a, b, 0);
    EXPECT_NEAR(half.y, std::sin(0.15f), 1e-5f);
    EXPECT_NEAR(half.w, std::cos(0.15f), 1e-5f);
}

TEST(InterpolateRotationKeys, NearlyEqualKeysBlendLinearly) {
    RotationKey a{0, 0, 0, 0, 1};
    RotationKey r = InterpolateRotationKeys(0.25f, a, a, 0);
    EXPECT_FLOAT_EQ(r.w, 1.0f);
}

TEST(ScaleKeyTrack, ScalesBySingleKeyAndWritesNothingForSeveral) {
    ScaleKeyTrack track;
    Matrix m;
    track.Evaluate(0, m);
    EXPECT_TRUE(m.IsIdentity());
    track.AddKey(0, 1, 2, 3, 1, 0, 0, 0);
    track.Evaluate(999, m);
    EXPECT_FLOAT_EQ(m.m[1][1], 2.0f);
    track.AddKey(10, 3, 2, 1, 1, 0, 0, 0);
    // The times lie before, between, at and after the keys: with two keys no time makes the track
    // touch the matrix.
    for (int32_t time : {-10, 5, 10, 40}) {
        Matrix untouched;
        untouched.MakeTranslation(4, 5, 6);
        track.Evaluate(time, untouched);
        EXPECT_TRUE(untouched.m[0][0] == 1.0f && untouched.m[2][2] == 1.0f) << time;
        ExpectTranslation(untouched, 4, 5, 6);
    }
}

TEST(KeyTrack, KeysWithEqualTimesDoNotDivideByZero) {
    KeyTrack track;
    // Time 0 lies before the first key, where the track extends the line through its first two
    // keys, whose span is 5 - 5 = 0. The test asks only for a finite result.
    track.AddKey(5, 1, 0, 0);
    track.AddKey(5, 2, 0, 0);
    track.AddKey(9, 3, 0, 0);
    Matrix m;
    track.Evaluate(0, m);
    EXPECT_TRUE(std::isfinite(m.m[3][0]));
}

} // namespace
