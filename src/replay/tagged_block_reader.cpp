/*
 * Walks a block from its start field to its end field, passing each field's data to the first
 * table entry with a matching tag. Fields without an entry are stepped over. The caller learns
 * from the result whether the start tag matched and where reading stopped.
 */
#include "replay/tagged_block_reader.h"

#include <cstring>

#include "session/tagged_block.h"

TaggedBlockRead ReadTaggedBlock(const uint8_t* data, size_t size, uint16_t startTag,
                                const std::vector<TaggedField>& fields) {
    TaggedBlockRead read;
    TaggedBlockHeader head;
    if (!ReadTaggedBlockHeader(data, size, 0, head) || head.tag != startTag)
        return read;
    const uint16_t endTag = uint16_t(startTag + 1);
    // The start field's own length is ignored: the inner fields begin right after its header.
    size_t at = kTaggedBlockHeaderSize;
    while (at < size) {
        // A header or data running past the block ends the reading where the block ends.
        if (!ReadTaggedBlockHeader(data, size, at, head))
            break;
        at += kTaggedBlockHeaderSize;
        if (head.tag == endTag) {
            read.endSeen = true;
            read.result = int(at);
            return read;
        }
        // Comparing with the bytes left, not with at + length, avoids a sum that a huge length
        // could wrap.
        if (head.length > size - at) {
            at = size;
            break;
        }
        for (const TaggedField& field : fields) {
            if (field.tag != head.tag)
                continue;
            if (field.before)
                field.before();
            if (field.target)
                std::memcpy(field.target, data + at, head.length < field.width ? head.length
                                                                                : field.width);
            else if (field.text)
                field.text->assign(reinterpret_cast<const char*>(data + at), head.length);
            else if (field.nested)
                field.nested(data + at, head.length);
            break;
        }
        at += head.length;
    }
    read.result = int(size);
    return read;
}
