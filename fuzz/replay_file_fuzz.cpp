// Replay files from arbitrary bytes: the whole-file check, block 2, the tagged-block reader with
// nested lists, the session's and the game mode's state-block readers, and the record chain a
// checked file promises. A file that passes the check must hold every record it counts inside
// its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamemode/game_mode.h"
#include "replay/character_state_blocks.h"
#include "replay/list_state_blocks.h"
#include "replay/replay_file.h"
#include "replay/tagged_block_reader.h"
#include "session/game_session.h"

namespace {

int ReadNested(const uint8_t* data, size_t size, int depth) {
    int32_t value = 0;
    uint8_t narrow[3] = {};
    std::string text;
    std::vector<TaggedField> fields = {ValueOf(253, value), ValueField(254, narrow, sizeof narrow),
                                       TextField(256, text)};
    if (depth < 3)
        fields.push_back(NestedField(4015, [depth](const uint8_t* d, size_t n) {
            // Sub-blocks one after another until one cannot be read.
            size_t at = 0;
            while (at < n) {
                const int used = ReadNested(d + at, n - at, depth + 1);
                if (used <= 0)
                    break;
                at += size_t(used);
            }
            if (at > n)
                std::abort();
        }));
    const TaggedBlockRead read = ReadTaggedBlock(data, size, 251, fields);
    if (read.result > int(size) || text.size() > size)
        std::abort();
    return read.result;
}

// The memorial block's values without the window it may make.
int MemorialValues(CGameSession& session, const std::vector<uint8_t>& block) {
    int windowOpen = 0;
    return ReadMemorialDungeonState(session, block, windowOpen);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadNested(data, size, 0);
    // The session's block readers; each empties what it restores, so the one session stays small.
    static CGameSession* session = new CGameSession;
    const std::vector<uint8_t> block(data, data + size);
    for (int result : {RestoreQuestState(*session, block), RestorePartyState(*session, block),
                       RestoreItemState(*session, block), RestoreShortcutState(*session, block),
                       RestoreCompanionState(*session, block), MemorialValues(*session, block),
                       RestoreSessionState(*session, block), RestoreStatusState(*session, block)})
        if (result > int(size))
            std::abort();
    // The game mode's readers without a world: the walk over the records and the choice of the
    // handler run whole, and the handlers find no world to change.
    static CGameMode* mode = new CGameMode;
    for (int result : {mode->ReadActorStateBlock(block), mode->ReadGroundItemStateBlock(block),
                       mode->ReadSkillUnitStateBlock(block), mode->SkipStateBlock(block),
                       mode->RestoreModeState(block)})
        if (result > int(size))
            std::abort();
    mode->m_chatRoomOwners.clear();
    ReplayHeaderInfo info;
    const int parsed = ParseReplayHeaderInfo(data, size, kReplayFinishedTag, info);
    if (parsed > int(size))
        std::abort();
    ReplayFileLayout layout;
    if (!CheckReplayFile(data, size, &layout))
        return 0;
    // Walk what the check accepted, as playback will.
    size_t at = layout.recordsOffset;
    for (uint32_t n = 0; n < layout.header.recordCount; ++n) {
        if (at + kReplayRecordHeaderSize > size)
            std::abort();
        const ReplayRecordHeader head = DecodeReplayRecordHeader(data + at);
        at += kReplayRecordHeaderSize;
        if (head.length < kReplayMinRecordLength || head.length > kReplayMaxRecordLength ||
            at + head.length > size)
            std::abort();
        std::vector<uint8_t> record(data + at, data + at + head.length);
        ScrambleReplayData(layout.header.date, layout.header.time, record.data(), record.size());
        at += head.length;
    }
    for (const ReplayIndexEntry& entry : layout.index)
        if (uint64_t(entry.offset) + entry.length > size)
            std::abort();
    return 0;
}
