#pragma once
// The mail box and the auction house as the session keeps them for their windows: the lists in
// the zone server's record form, the pending requests, the attachment being written, the last
// search and the newest mail's notice.

#include <cstdint>
#include <string>
#include <vector>

// A mail of the list, as the list packet carries it.
struct MailRecord {
    static constexpr size_t kSize = 73;
    uint8_t bytes[kSize] = {};
    uint32_t MailId() const {
        return uint32_t(bytes[0] | bytes[1] << 8 | bytes[2] << 16) | uint32_t(bytes[3]) << 24;
    }
    uint8_t& IsRead() { return bytes[44]; }
    uint8_t IsRead() const { return bytes[44]; }
    // The title (40 bytes) and the sender (24 bytes), each up to its first zero.
    std::string Title() const { return Field(4, 40); }
    std::string Sender() const { return Field(45, 24); }
    int32_t SentTime() const {
        return int32_t(uint32_t(bytes[69] | bytes[70] << 8 | bytes[71] << 16) |
                       uint32_t(bytes[72]) << 24);
    }

private:
    std::string Field(size_t at, size_t size) const {
        size_t n = 0;
        while (n < size && bytes[at + n])
            ++n;
        return std::string(reinterpret_cast<const char*>(bytes + at), n);
    }
};

// An auction of the list, as the list packet carries it.
struct AuctionRecord {
    static constexpr size_t kSize = 83;
    uint8_t bytes[kSize] = {};
};

// The mail opened for reading, as its content packet carries it; the mail view window shows it.
struct OpenMailRecord {
    uint32_t mailId = 0;
    std::string title;      // at most 40 bytes; five blanks for an empty title
    std::string senderName; // at most 24 bytes
    int32_t money = 0;
    int32_t amount = 0;
    uint16_t itemType = 0;
    uint16_t itemId = 0; // 0: no item attached
    uint8_t identified = 0;
    uint8_t damaged = 0;
    uint8_t refine = 0;
    uint16_t cards[4] = {};
    std::string text;
};

struct MailAuctionState {
    static constexpr size_t kSearchTextSize = 24;
    std::vector<MailRecord> m_mailList;
    std::vector<AuctionRecord> m_auctionList;
    int m_mailSendPending = 0;
    // Set by the mail and auction windows when they send a request, cleared by its answer.
    int m_requestPending = 0;
    // The item count attached to the mail being written, or the zeny when money is attached.
    int m_mailAttachAmount = 0;
    int m_auctionSearchKind = 0;
    char m_auctionSearchText[kSearchTextSize] = {};
    OpenMailRecord m_openMail;
};
