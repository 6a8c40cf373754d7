/*
 * Compares the archive's own inflate functions with zlib on the same streams. WritersStreams makes
 * valid streams over many sizes and kinds of content; one test expects equal output from them, the
 * other damages copies and expects both sides to refuse. ZlibExact and OursExact share one
 * contract, success only if the stream gives exactly the expected number of bytes, so their
 * results can be compared directly. All random data comes from fixed seeds, so a failure repeats
 * on the next run.
 */
#include "files/whole_inflate.h"

#include <random>
#include <string>
#include <vector>
#include <zlib.h>

#include <gtest/gtest.h>

#include "support/archive_writer.h"

namespace {

// An odd seed gives random bytes, which hardly compress; an even seed gives repetitive text, which
// compresses well.
std::string Content(size_t n, uint32_t seed) {
    std::mt19937 random(seed);
    std::string out;
    while (out.size() < n) {
        if (seed % 2)
            out += static_cast<char>(random());
        else
            out += "frame " + std::to_string(random() % 500) + " layer\n";
    }
    // Whole lines of text can overshoot n, so the end is cut off.
    out.resize(n);
    return out;
}

struct Stream {
    std::vector<uint8_t> deflated;
    size_t realSize = 0;
};

// The zlib streams the archive writer stores, over the sizes and contents of real entries, and
// the same contents at every kind of block zlib writes (stored, fixed and dynamic codes).
std::vector<Stream> WritersStreams() {
    CArchiveWriter writer;
    std::vector<Stream> streams;
    const size_t sizes[] = {0, 1, 7, 8, 150, 1000, 5000, 70000, 300000};
    uint32_t seed = 1;
    // The seed goes up with each entry, so every size is written once with random bytes and once
    // with text, under a name of its own.
    for (size_t size : sizes)
        for (int kind = 0; kind < 2; ++kind, ++seed)
            writer.Add("data\\e" + std::to_string(seed) + ".spr", Content(size, seed), PAK_FILE);
    for (const CArchiveWriter::Entry& entry : writer.Encode())
        streams.push_back({std::vector<uint8_t>(entry.m_stored.begin(),
                                                entry.m_stored.begin() + entry.m_compressedSize),
                           entry.m_realSize});
    for (int level : {0, 1, 9})
        for (size_t size : {size_t{0}, size_t{100}, size_t{40000}})
            streams.push_back({Deflate(Content(size, seed++), level), size});
    return streams;
}

// zlib's one-shot result as the archive took it before.
bool ZlibExact(const std::vector<uint8_t>& deflated, size_t expected, std::vector<uint8_t>* out) {
    // The spare byte keeps the pointer valid when nothing is expected. zlib is not told about it,
    // since length is set to expected.
    out->assign(expected + 1, 0);
    uLongf length = expected;
    int result = ::uncompress(out->data(), &length, deflated.data(), deflated.size());
    out->resize(expected);
    // uncompress writes the real length back, so a stream that ends early but cleanly still fails
    // here.
    return result == Z_OK && length == expected;
}

bool OursExact(const std::vector<uint8_t>& deflated, size_t expected, std::vector<uint8_t>* out) {
    out->assign(expected + 1, 0);
    bool ok = InflateExact(deflated.data(), deflated.size(), out->data(), expected);
    out->resize(expected);
    return ok;
}

TEST(WholeInflate, EveryWrittenEntryInflatesAsZlibInflatesIt) {
    std::vector<Stream> streams = WritersStreams();
    // Guards against a run that passes because there was little to compare.
    ASSERT_GT(streams.size(), 20u);
    for (size_t i = 0; i < streams.size(); ++i) {
        const Stream& s = streams[i];
        std::vector<uint8_t> theirs, ours;
        ASSERT_TRUE(ZlibExact(s.deflated, s.realSize, &theirs)) << i;
        EXPECT_TRUE(OursExact(s.deflated, s.realSize, &ours)) << i;
        EXPECT_TRUE(ours == theirs) << i;

        // With 8 bytes more room than needed, the function must report the true length and not the
        // size of the buffer.
        std::vector<uint8_t> roomy(s.realSize + 8, 0);
        size_t length = 0;
        EXPECT_TRUE(
            InflateUpTo(s.deflated.data(), s.deflated.size(), roomy.data(), roomy.size(), &length))
            << i;
        EXPECT_EQ(length, s.realSize) << i;
        EXPECT_TRUE(std::equal(theirs.begin(), theirs.end(), roomy.begin())) << i;
    }
}

TEST(WholeInflate, DamagedStreamsFailInBoth) {
    std::vector<Stream> streams = WritersStreams();
    struct Damage {
        const char* what;
        void (*apply)(Stream&);
    };
    // A zlib header is two bytes that, read as one big-endian number, divide by 31, with the
    // method in the low four bits of the first. 0x79 names method 9 where deflate is 8, and
    // flipping a bit of the second byte breaks the division. Shortening the expected size leaves
    // sizes 0 and 1 as they are.
    const Damage damages[] = {
        {"cut in half", [](Stream& s) { s.deflated.resize(s.deflated.size() / 2); }},
        {"last byte missing", [](Stream& s) { s.deflated.pop_back(); }},
        {"checksum changed", [](Stream& s) { s.deflated.back() ^= 0x01; }},
        {"not deflate", [](Stream& s) { s.deflated[0] = 0x79; }},
        {"header check broken", [](Stream& s) { s.deflated[1] ^= 0x01; }},
        {"preset dictionary",
         [](Stream& s) {
             // 0x78BB is 30907 = 31 * 997, so the header check passes and the refusal must come
             // from the dictionary flag.
             s.deflated[0] = 0x78;
             s.deflated[1] = 0xBB; // a valid header check with the dictionary flag set
         }},
        {"one more byte expected", [](Stream& s) { s.realSize += 1; }},
        {"one byte fewer expected", [](Stream& s) { s.realSize -= s.realSize > 1 ? 1 : 0; }},
    };
    for (const Damage& damage : damages) {
        for (size_t i = 0; i < streams.size(); ++i) {
            Stream s = streams[i];
            damage.apply(s);
            // Damage that changed nothing leaves a valid stream, which would rightly inflate, so
            // it is skipped.
            if (s.realSize == streams[i].realSize && s.deflated == streams[i].deflated)
                continue;
            std::vector<uint8_t> theirs, ours;
            EXPECT_FALSE(ZlibExact(s.deflated, s.realSize, &theirs)) << damage.what << " " << i;
            EXPECT_FALSE(OursExact(s.deflated, s.realSize, &ours)) << damage.what << " " << i;
        }
    }
    // zlib's one-shot call, asked for no bytes, lets a stream that gives one through.
    for (const Stream& s : streams) {
        // This is why the damage above does not bring an expected size of 1 down to 0: there the
        // two sides differ, and only the archive's function is checked.
        if (s.realSize != 1)
            continue;
        std::vector<uint8_t> ours;
        EXPECT_FALSE(OursExact(s.deflated, 0, &ours));
    }
    // Bytes flipped anywhere: whatever zlib makes of it, so does the archive, byte for byte.
    std::mt19937 random(5);
    for (size_t i = 0; i < streams.size(); ++i) {
        for (int trial = 0; trial < 20; ++trial) {
            Stream s = streams[i];
            // The mask runs from 1 to 255 and is never 0, so the chosen byte always changes.
            s.deflated[random() % s.deflated.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            std::vector<uint8_t> theirs, ours;
            bool zlibOk = ZlibExact(s.deflated, s.realSize, &theirs);
            // Compares the two verdicts instead of expecting failure, since a flip can be
            // harmless, for instance in the padding bits before the checksum.
            EXPECT_EQ(OursExact(s.deflated, s.realSize, &ours), zlibOk) << i << " " << trial;
            if (zlibOk) {
                EXPECT_TRUE(ours == theirs) << i << " " << trial;
            }
        }
    }
}

} // namespace
