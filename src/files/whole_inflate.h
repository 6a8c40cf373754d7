#pragma once

#include <cstddef>
#include <cstdint>

// One-shot inflation of zlib streams whose inflated size is known, as archive entries and their
// tables store it. Streaming and compressing callers use zlib itself.

// Inflates a zlib stream of sourceLength bytes into destination. True only when the stream
// is whole and yields exactly expectedLength bytes.
bool InflateExact(const uint8_t* source, size_t sourceLength, uint8_t* destination,
                  size_t expectedLength);

// Inflates into at most capacity bytes; *length gets how many the stream gave.
bool InflateUpTo(const uint8_t* source, size_t sourceLength, uint8_t* destination, size_t capacity,
                 size_t* length);
