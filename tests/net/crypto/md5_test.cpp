/*
 * Checks an MD5 implementation against known digests of short texts, against the same bytes fed in
 * pieces, and against what the openssl tool writes. One-shot digests come from a helper that runs
 * Init, Update and Final on a fresh context, and digests are compared as hex so that a failure
 * prints readable values. The login digest is checked against the one-shot digest of the same
 * bytes joined by hand.
 */
#include "net/crypto/md5.h"
#include "support/openssl_tool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Init, Update, Final in one call.
void Md5Digest(const uint8_t* bytes, int length, uint8_t digest[16]) {
    CMD5Context context;
    context.Init();
    context.Update(bytes, length);
    context.Final(digest);
}

std::string DigestHex(const std::string& text) {
    uint8_t digest[16];
    Md5Digest(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()), digest);
    return HexOf(digest, 16);
}

} // namespace

TEST(Md5, ReproducesTheRfc1321Suite) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
    };
    for (auto [text, hex] : cases) {
        EXPECT_EQ(DigestHex(text), hex) << text;
    }
    std::string digits;
    for (int i = 0; i < 8; ++i) {
        digits += "1234567890";
    }
    // Eighty bytes, so this input runs past the first 64-byte block.
    EXPECT_EQ(DigestHex(digits), "57edf4a22be3c955ac49da2e2107b67a");
}
TEST(Md5, SplitFeedsMatchOneCallAndOpenssl) {
    // MD5 padding adds one byte and an eight-byte length: 55 bytes just fill a block (55 + 1 + 8 =
    // 64), 56 need a second one. The other sizes lie at or beside a block end.
    for (int size : {55, 56, 63, 64, 65, 127, 128, 129}) {
        std::vector<uint8_t> data(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) {
            // 37 is odd, so the values repeat only after 256 bytes and a byte taken from the wrong
            // place changes the digest.
            data[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37 + 11);
        }
        uint8_t whole[16];
        Md5Digest(data.data(), size, whole);

        CMD5Context bytewise;
        bytewise.Init();
        for (int i = 0; i < size; ++i) {
            bytewise.Update(&data[static_cast<size_t>(i)], 1);
        }
        // Zero and negative lengths must add nothing to the digest.
        bytewise.Update(data.data(), 0);
        bytewise.Update(data.data(), -5);
        uint8_t split[16];
        bytewise.Final(split);
        EXPECT_EQ(HexOf(split, 16), HexOf(whole, 16)) << size;

        // Uneven pieces, with the first piece misaligned in memory.
        std::vector<uint8_t> shifted(data.size() + 1);
        std::memcpy(shifted.data() + 1, data.data(), data.size());
        CMD5Context pieces;
        pieces.Init();
        int done = 0;
        // For size 55 the pieces are 3, 10, 17, 24 and a last one of 1.
        for (int piece = 3; done < size; piece += 7) {
            int take = std::min(piece, size - done);
            pieces.Update(shifted.data() + 1 + done, take);
            done += take;
        }
        uint8_t pieced[16];
        pieces.Final(pieced);
        EXPECT_EQ(HexOf(pieced, 16), HexOf(whole, 16)) << size;

        std::vector<uint8_t> reference;
        ASSERT_TRUE(RunOpenssl("dgst -md5 -binary -out OUT IN", data, &reference));
        EXPECT_EQ(HexOf(whole, 16), HexOf(reference)) << size;
    }
}

TEST(Md5, LoginDigestHashesChallengeAndPasswordInEitherOrder) {
    // The zero byte inside the challenge shows that its length comes from the argument and not
    // from a terminator.
    const uint8_t challenge[] = {0x10, 0x20, 0x30, 0x40, 0x00, 0x50};
    const std::string password = "secret";
    std::vector<uint8_t> challengeFirst(challenge, challenge + sizeof challenge);
    challengeFirst.insert(challengeFirst.end(), password.begin(), password.end());
    std::vector<uint8_t> passwordFirst(password.begin(), password.end());
    passwordFirst.insert(passwordFirst.end(), challenge, challenge + sizeof challenge);

    uint8_t digest[16], expected[16];
    MakeLoginDigest(challenge, sizeof challenge, password.c_str(), false, digest);
    Md5Digest(challengeFirst.data(), static_cast<int>(challengeFirst.size()), expected);
    EXPECT_EQ(HexOf(digest, 16), HexOf(expected, 16));
    // The flag puts the password before the challenge.
    MakeLoginDigest(challenge, sizeof challenge, password.c_str(), true, digest);
    Md5Digest(passwordFirst.data(), static_cast<int>(passwordFirst.size()), expected);
    EXPECT_EQ(HexOf(digest, 16), HexOf(expected, 16));
}
