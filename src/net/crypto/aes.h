#pragma once

#include <cstdint>

// Rijndael with 16, 24 or 32-byte keys and blocks (AES for 16-byte blocks), in ECB, CBC or
// CFB mode. Operations report failure by result; GetError() then gives the reason, one of the
// texts below. A failed SetKey leaves the object as it was.
class CAES {
public:
    static constexpr const char* kEmptyKey = "Empty key";
    static constexpr const char* kIncorrectKeyLength = "Incorrect key length";
    static constexpr const char* kIncorrectBlockLength = "Incorrect block length";
    static constexpr const char* kNotInitialized = "Object not Initialized";
    static constexpr const char* kNotMultiple = "Data not multiple of Block Size";

    enum { ECB = 0, CBC = 1, CFB = 2 };

    CAES() = default;
    // Keys the object with the fixed key and chain block of the settings.
    CAES(int keyLength, int blockSize);
    virtual ~CAES();

    bool SetKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockSize);
    bool EncryptBlock(const uint8_t* in, uint8_t* out);
    bool DecryptBlock(const uint8_t* in, uint8_t* out);
    bool Encrypt(const uint8_t* in, uint8_t* out, int length, int mode);
    bool Decrypt(const uint8_t* in, uint8_t* out, int length, int mode);
    bool XorBlock(uint8_t* buffer, const uint8_t* other);

    bool IsKeySet() const { return m_keySet; }
    int GetRounds() const { return m_rounds; }
    const char* GetError() const { return m_error; }

private:
    void EncryptBlock128(const uint8_t* in, uint8_t* out);
    void DecryptBlock128(const uint8_t* in, uint8_t* out);
    void EncryptGeneral(const uint8_t* in, uint8_t* out);
    void DecryptGeneral(const uint8_t* in, uint8_t* out);
    bool Fail(const char* error);

    bool m_keySet = false;
    uint32_t m_ke[15][8] = {};
    uint32_t m_kd[15][8] = {};
    int m_keyLength = 0;
    int m_blockSize = 0;
    int m_rounds = 0;
    uint8_t m_initialChain[32] = {};
    uint8_t m_chain[32] = {};
    const char* m_error = nullptr;
};

// One block of 16 or 24 bytes (the length is both key length and block size) in ECB under
// the fixed key of the settings. Return out, or null when the length is refused (the fixed key
// holds 24 bytes, so 32 cannot be served).
uint8_t* EncryptWithFixedKey(const uint8_t* in, uint8_t* out, int length);
// The login only encrypts; decryption completes the fixed-key pair (and checks it in the tests).
uint8_t* DecryptWithFixedKey(const uint8_t* in, uint8_t* out, int length);
