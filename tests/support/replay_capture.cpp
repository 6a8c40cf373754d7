/*
 * Turns the shared replay manager into a recorder for one test: the constructor opens the capture
 * file and starts recording, and the destructor closes it and puts the earlier state back. Records
 * walks the record chain from the offset in the manager's index and unscrambles each record's
 * bytes.
 */
#include "support/replay_capture.h"

#include <fstream>
#include <iterator>

#include "replay/replay_mgr.h"

ReplayCapture::ReplayCapture() : m_path(m_folder.File("capture.vrf")) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    m_savedState = replay->GetState();
    replay->ResetHeader();
    replay->OpenFile(m_path, kReplayWriteMode);
    replay->MarkRecordStart();
    replay->SetState(2);
}

ReplayCapture::~ReplayCapture() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    replay->SetState(1);
    replay->CloseFile();
    replay->ResetHeader();
    replay->SetState(m_savedState);
}

std::vector<CapturedRecord> ReplayCapture::Records() const {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    // While recording, the manager's write path and offset tell where the data is and how far it
    // goes; afterwards the file's own size ends the chain.
    std::ifstream in(replay->IsFileOpen() ? replay->GetWritePath() : m_path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::vector<CapturedRecord> records;
    size_t at = replay->GetIndexEntry(kReplayRecordsKind).offset;
    const size_t end = replay->IsFileOpen() ? replay->GetOffset() : file.size();
    // Nothing is read while the file on disk is shorter than the manager's offset.
    while (at + kReplayRecordHeaderSize <= end && end <= file.size()) {
        const ReplayRecordHeader head = DecodeReplayRecordHeader(file.data() + at);
        at += kReplayRecordHeaderSize;
        if (at + head.length > end)
            break;
        CapturedRecord record{head.frameOffset, head.timeOffset,
                              std::vector<uint8_t>(file.begin() + long(at),
                                                   file.begin() + long(at + head.length))};
        replay->Scramble(record.bytes.size(), record.bytes.data());
        records.push_back(std::move(record));
        at += head.length;
    }
    return records;
}
