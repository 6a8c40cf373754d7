#pragma once
// The one reader of every tagged state block: a start field, value fields found by their tag
// (unknown ones skipped), an end field. Nothing is copied before its header and its data are
// known to lie inside the block, and no value is copied past its field's width.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TaggedField {
    uint16_t tag = 0;
    // A value: at most width bytes copied to target (the rest of the target keeps its bytes).
    void* target = nullptr;
    size_t width = 0;
    // A text: assigned whole.
    std::string* text = nullptr;
    // A nested field: handed its data.
    std::function<void(const uint8_t* data, size_t size)> nested;
    // Runs before the field's data is taken (a list emptied first).
    std::function<void()> before;
};

inline TaggedField ValueField(uint16_t tag, void* target, size_t width) {
    TaggedField f;
    f.tag = tag;
    f.target = target;
    f.width = width;
    return f;
}
template <typename T> TaggedField ValueOf(uint16_t tag, T& value) {
    return ValueField(tag, &value, sizeof value);
}
inline TaggedField TextField(uint16_t tag, std::string& text) {
    TaggedField f;
    f.tag = tag;
    f.text = &text;
    return f;
}
inline TaggedField NestedField(uint16_t tag,
                               std::function<void(const uint8_t*, size_t)> nested) {
    TaggedField f;
    f.tag = tag;
    f.nested = std::move(nested);
    return f;
}

struct TaggedBlockRead {
    // The offset after the end field, the block's size when it ended without one, or -1 for an
    // empty block or a wrong start tag (nothing read then).
    int result = -1;
    bool endSeen = false;
};

// The end tag is startTag + 1. `fields` is searched by tag for every field of the block.
TaggedBlockRead ReadTaggedBlock(const uint8_t* data, size_t size, uint16_t startTag,
                                const std::vector<TaggedField>& fields);
inline TaggedBlockRead ReadTaggedBlock(const std::vector<uint8_t>& block, uint16_t startTag,
                                       const std::vector<TaggedField>& fields) {
    return ReadTaggedBlock(block.data(), block.size(), startTag, fields);
}
