// Received packets framed by the connection's quick path against the plain reading of the length
// table, over streams fed in reads of many sizes.
#include "net/byte_queue.h"
#include "net/packet_length_table.h"
#include "net/vel_connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Puts bytes straight into the receive queue without a socket, so a test decides where each read
// ends.
class FedConnection : public CVelConnection {
public:
    void Feed(const uint8_t* bytes, size_t length) { m_recvQueue.Append(length, bytes); }
};

// The defaulted comparison lets whole lists of packets be compared with ==, which checks their
// number, order, lengths and contents at once.
struct Framed {
    std::vector<uint8_t> bytes;
    bool operator==(const Framed&) const = default;
};

// What a packet at the head frames to by the plain reading: 0 while incomplete, -1 for a fault.
int PlainFrame(const std::vector<uint8_t>& queued, int capacity) {
    // The id takes two bytes, and without it the table cannot be asked.
    if (queued.size() < 2)
        return 0;
    const PacketLengthLookup entry = g_packetLengthTable.Lookup(GetPacketId(queued.data()));
    int length = 0;
    if (entry.kind == 1) {
        // A packet holds at least its two-byte id, so shorter table lengths count as 2. This also
        // makes each framed packet consume something, without which the draining loop would not
        // end.
        length = entry.length <= 2 ? 2 : entry.length;
    } else {
        if (queued.size() < 4)
            return 0;
        // The field is little-endian and counts the whole packet, including the four bytes of id
        // and field. That is why a value below 4 is a fault.
        length = queued[2] | queued[3] << 8;
        if (length < 4)
            return -1;
    }
    // Tested before completeness, so a packet that is too long is a fault as soon as its length is
    // known. With a capacity of 40, the two bytes 64 00 already fail, because that id stands for
    // 55 bytes.
    if (length > capacity)
        return -1;
    return size_t(length) <= queued.size() ? length : 0;
}

// Every byte of the stream differs from its neighbours, so that a piece of a packet copied from
// the wrong place within it shows.
void Put(std::vector<uint8_t>& stream, uint16_t id, size_t length, bool withField) {
    const size_t at = stream.size();
    stream.resize(at + length);
    // The value follows the position in the stream, not in the packet. The cycle of 251 has no
    // common factor with block sizes such as 64, so bytes shifted by whole blocks differ too.
    for (size_t i = at; i < at + length; ++i)
        stream[i] = uint8_t(0xA0 + i % 251);
    stream[at] = uint8_t(id);
    if (length > 1)
        stream[at + 1] = uint8_t(id >> 8);
    if (withField && length > 3) {
        stream[at + 2] = uint8_t(length);
        stream[at + 3] = uint8_t(length >> 8);
    }
}

// Fixed, variable, unlisted (framed by their length field) and 2-byte packets, short and long.
std::vector<uint8_t> MixedStream() {
    std::vector<uint8_t> stream;
    uint32_t seed = 7;
    for (int i = 0; i < 600; ++i) {
        // A fixed seed and unsigned wrap-around give the same 600 packets on each run.
        seed = seed * 1103515245u + 12345u;
        switch ((seed >> 16) % 6) {
        case 0:
            Put(stream, 0x0187, 6, false);
            break;
        case 1:
            Put(stream, 0x0064, 55, false);
            break;
        case 2:
            Put(stream, 0x0802, 2, false);
            break;
        case 3:
            // Gives 4 to 703 bytes. The shortest is an id and a length field with no payload.
            Put(stream, 0x008D, 4 + (seed >> 8) % 700, true);
            break;
        case 4:
            Put(stream, 0x02BF, 4 + (seed >> 4) % 90, true);
            break; // not listed
        default:
            Put(stream, 0x00B4, 4 + (seed >> 6) % 200, true);
            break;
        }
    }
    return stream;
}

// What one way of framing made of a stream. The two ways are compared field by field, except
// overran, which only the quick one sets.
struct Outcome {
    std::vector<Framed> packets;
    int errorFlag = 0;
    size_t left = 0;
    // Whether a copy wrote into the caller's buffer past its capacity.
    bool overran = false;
};

// Where the reads of a stream in reads of readSize bytes end.
std::vector<size_t> ReadEnds(size_t streamSize, size_t readSize) {
    std::vector<size_t> ends;
    // Ten bytes in reads of four end at 4, 8 and 10: the last read is cut to what is left.
    for (size_t at = 0; at < streamSize; at += readSize)
        ends.push_back(std::min(at + readSize, streamSize));
    return ends;
}

constexpr uint8_t kUntouched = 0xEE;

Outcome QuickFraming(const std::vector<uint8_t>& stream, const std::vector<size_t>& ends,
                     int capacity) {
    FedConnection connection;
    Outcome out;
    // The 256 bytes past the capacity are a guard zone. A copy that runs over lands in memory the
    // test owns, where it can be found by its changed bytes.
    std::vector<uint8_t> buffer(size_t(std::max(capacity, 1)) + 256, kUntouched);
    int length = 0;
    size_t at = 0;
    for (size_t end : ends) {
        connection.Feed(stream.data() + at, end - at);
        at = end;
        // Takes out each packet that is complete before the next read is fed, as one read may
        // finish several.
        while (connection.PopPacket(buffer.data(), capacity, &length))
            out.packets.push_back({{buffer.begin(), buffer.begin() + length}});
        // Looks at the guard zone after each read, whether or not a packet came out.
        if (!std::all_of(buffer.begin() + std::max(capacity, 0), buffer.end(),
                         [](uint8_t b) { return b == kUntouched; }))
            out.overran = true;
        // Stops at the first fault, as the plain framing does, so both have seen the same bytes
        // when what is left is compared.
        if (connection.GetErrorFlag() != 0)
            break;
    }
    out.errorFlag = connection.GetErrorFlag();
    out.left = connection.RecvQueue().GetSize();
    return out;
}

Outcome QuickFraming(const std::vector<uint8_t>& stream, size_t readSize, int capacity) {
    return QuickFraming(stream, ReadEnds(stream.size(), readSize), capacity);
}

Outcome PlainFraming(const std::vector<uint8_t>& stream, const std::vector<size_t>& ends,
                     int capacity) {
    Outcome out;
    std::vector<uint8_t> queued;
    size_t at = 0;
    for (size_t end : ends) {
        queued.insert(queued.end(), stream.begin() + long(at), stream.begin() + long(end));
        at = end;
        int length = 0;
        // A positive length is a complete packet, 0 waits for the next read, and a negative one is
        // a fault, handled after the loop.
        while ((length = PlainFrame(queued, capacity)) > 0) {
            out.packets.push_back({{queued.begin(), queued.begin() + length}});
            queued.erase(queued.begin(), queued.begin() + length);
        }
        if (length < 0) {
            out.errorFlag = 1;
            queued.clear(); // a fault ends the connection and empties its queues
            break;
        }
    }
    out.left = queued.size();
    return out;
}

Outcome PlainFraming(const std::vector<uint8_t>& stream, size_t readSize, int capacity) {
    return PlainFraming(stream, ReadEnds(stream.size(), readSize), capacity);
}

} // namespace

TEST(PacketFraming, QuickPathTakesWhatThePlainReadingTakesAtEveryReadSize) {
    const std::vector<uint8_t> stream = MixedStream();
    for (size_t readSize :
         {size_t{1}, size_t{3}, size_t{7}, size_t{64}, size_t{2048}, stream.size()}) {
        const Outcome quick = QuickFraming(stream, readSize, 20480);
        const Outcome plain = PlainFraming(stream, readSize, 20480);
        // Stops here on different counts.
        ASSERT_EQ(quick.packets.size(), plain.packets.size()) << readSize;
        EXPECT_TRUE(quick.packets == plain.packets) << readSize;
        // The longest packet in the stream has 703 bytes, far below 20480, so no fault is due.
        EXPECT_EQ(quick.errorFlag, 0) << readSize;
        EXPECT_EQ(quick.left, plain.left) << readSize;
        EXPECT_FALSE(quick.overran) << readSize;
    }
}

TEST(PacketFraming, FaultsAndSmallBuffersMatchThePlainReading) {
    struct Case {
        const char* name;
        std::vector<uint8_t> tail; // after a few sound packets
        int capacity;
    };
    // In the second tail the field reads 0x6001, which is 24577 and more than 20480. An empty tail
    // stands for a packet built to the capacity in the loop below.
    const std::vector<Case> cases = {
        {"length field below 4", {0x8D, 0x00, 0x03, 0x00}, 20480},
        {"length field past the buffer", {0x8D, 0x00, 0x01, 0x60}, 20480},
        {"unlisted id, zero length", {0xBF, 0x02, 0x00, 0x00, 0x11}, 20480},
        {"fixed packet past a small buffer", {0x64, 0x00}, 40},
        {"buffer not a whole number of blocks", {0x87, 0x01, 1, 2, 3, 4}, 100},
        {"buffer past the head, not a whole number of blocks, packet filling it", {}, 200},
        {"two bytes of a variable packet", {0x8D, 0x00}, 20480},
        {"one byte", {0x87}, 20480},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> stream;
        // These three packets take 38 bytes, so reads of five bytes end two bytes into the tail
        // and split its id from its length field.
        Put(stream, 0x0187, 6, false);
        Put(stream, 0x008D, 30, true);
        Put(stream, 0x0802, 2, false);
        stream.insert(stream.end(), c.tail.begin(), c.tail.end());
        // A packet of exactly 200 bytes must pass with a capacity of 200, since only a longer one
        // is a fault.
        if (c.tail.empty())
            Put(stream, 0x008D, size_t(c.capacity), true);
        for (size_t readSize : {size_t{1}, size_t{5}, stream.size()}) {
            const Outcome quick = QuickFraming(stream, readSize, c.capacity);
            const Outcome plain = PlainFraming(stream, readSize, c.capacity);
            EXPECT_TRUE(quick.packets == plain.packets) << c.name << " " << readSize;
            EXPECT_EQ(quick.errorFlag, plain.errorFlag) << c.name << " " << readSize;
            EXPECT_EQ(quick.left, plain.left) << c.name << " " << readSize;
            EXPECT_FALSE(quick.overran) << c.name << " " << readSize;
        }
    }
}

TEST(PacketFraming, StreamsCutInTwoAtEveryByteFrameAsThePlainReading) {
    // Lengths about the copied head's size, about the blocks of the rest past it, the shortest of
    // each form, and the faults.
    std::vector<uint8_t> sound;
    Put(sound, 0x0187, 6, false);
    Put(sound, 0x008D, 4, true);
    Put(sound, 0x0802, 2, false);
    Put(sound, 0x008D, 127, true);
    Put(sound, 0x008D, 128, true);
    Put(sound, 0x0064, 55, false);
    Put(sound, 0x008D, 129, true);
    Put(sound, 0x008D, 192, true);
    Put(sound, 0x008D, 193, true);
    Put(sound, 0x02BF, 5, true); // not listed
    Put(sound, 0x00B4, 300, true);
    Put(sound, 0x008D, 199, true);
    Put(sound, 0x008D, 256, true);
    Put(sound, 0x0802, 2, false);
    struct Case {
        const char* name;
        std::vector<uint8_t> tail;
    };
    // The last tail announces 0x0040, or 64 bytes, and holds 7. With the large buffer both
    // readings must keep those 7 bytes and raise no fault.
    const std::vector<Case> cases = {
        {"sound", {}},
        {"length field below 4", {0x8D, 0x00, 0x02, 0x00, 0x55}},
        {"length field past the buffer", {0x8D, 0x00, 0x01, 0x60, 0x55}},
        {"variable packet cut short", {0xB4, 0x00, 0x40, 0x00, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> stream = sound;
        stream.insert(stream.end(), c.tail.begin(), c.tail.end());
        // 200 is past the head but no whole number of blocks: the 300-byte packet does not fit.
        for (int capacity : {20480, 200}) {
            for (size_t cut = 0; cut <= stream.size(); ++cut) {
                // At the first and the last cut one of the two reads is empty, which must change
                // nothing.
                const std::vector<size_t> ends = {cut, stream.size()};
                const Outcome quick = QuickFraming(stream, ends, capacity);
                const Outcome plain = PlainFraming(stream, ends, capacity);
                SCOPED_TRACE(testing::Message() << c.name << " " << capacity << " " << cut);
                // Asserts, so that the first bad cut ends the test instead of reporting a failure
                // for nearly each later one.
                ASSERT_TRUE(quick.packets == plain.packets);
                ASSERT_EQ(quick.errorFlag, plain.errorFlag);
                ASSERT_EQ(quick.left, plain.left);
                ASSERT_FALSE(quick.overran);
            }
        }
    }
}

TEST(PacketFraming, EveryIdFramesAsTheLengthTableSays) {
    for (int id = 0; id < 65536; ++id) {
        const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
        // The two fields let one sum serve both forms: fixedLength plus the length field under
        // fieldMask. For id 0x0064 that is 55 + 0, and for a variable or unlisted id it is 0 plus
        // the whole field.
        const PacketFraming framing = g_packetLengthTable.Framing(uint16_t(id));
        if (entry.kind == 1) {
            ASSERT_EQ(framing.fieldMask, 0u) << id;
            ASSERT_EQ(int(framing.fixedLength), entry.length <= 2 ? 2 : entry.length) << id;
        } else {
            ASSERT_EQ(framing.fieldMask, 0xFFFFu) << id;
            ASSERT_EQ(framing.fixedLength, 0u) << id;
        }
    }
}

TEST(ByteQueue, SlackLiesPastTheUnreadBytesThroughMovesAndGrowth) {
    // Starts small so that the queue has to grow: about 12 bytes come in per step and about 9
    // leave, so several hundred are unread at the end.
    CByteQueue queue(16);
    std::vector<uint8_t> expected;
    uint8_t next = 0;
    for (size_t step = 0; step < 200; ++step) {
        std::vector<uint8_t> bytes(1 + step * 7 % 23);
        for (uint8_t& b : bytes)
            b = next++;
        queue.Append(bytes.size(), bytes.data());
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        // Capped at what is queued, so the skip must succeed; at times it empties the queue.
        const size_t skip = std::min(expected.size(), step * 5 % 19);
        ASSERT_TRUE(queue.Skip(skip));
        expected.erase(expected.begin(), expected.begin() + long(skip));
        ASSERT_EQ(queue.GetSize(), expected.size());
        // The room is measured from the first unread byte, not from the start of the storage, so
        // it must hold after skips have moved that byte forward as well as after growth.
        ASSERT_GE(queue.GetStorageFromData(), queue.GetSize() + CByteQueue::kBlockSlack);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), queue.Data()));
    }
}
