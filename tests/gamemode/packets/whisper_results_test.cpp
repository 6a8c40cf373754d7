// The answers to the player's whispers and refusal settings, the refused names, and the results
// of the player's chat-room requests and of members leaving.

#include <string>

#include "chat_packets_test.h"

namespace chat_test {
namespace {

using WhisperResults = ChatPacketsTest;

// Each field is one byte, so this serves only for answers made up of single-byte codes.
Bytes Result(uint16_t id, std::initializer_list<uint8_t> fields) {
    return Packet(id, Bytes(fields));
}

TEST_F(WhisperResults, AnswersToGreetingsAreNotShown) {
    // The counter holds how many greeting answers are still to be swallowed. Of three successes
    // the first two take it from 2 to 1 to 0, and the third is shown with the last name and text,
    // as the answer itself carries neither.
    g_chatSeqChar = 2;
    m_mode->m_lastWhisperName = "Pal";
    m_mode->m_lastWhisperText = "(Hi) *^_^*";
    for (int i = 0; i < 3; ++i)
        Run(Result(PACKET_ZC_WHISPER_RESULT, {0}));
    EXPECT_EQ(m_chat->m_seen,
              (std::vector<Line>{{37, "( To Pal ) : (Hi) *^_^*", 0x00FFFF, 2, "Pal"}}));
    EXPECT_EQ(g_chatSeqChar, 0);
}

TEST_F(WhisperResults, FailuresNameTheTargetAndGoToItsWindowFirst) {
    SetMsg(148, " is not here");
    SetMsg(149, " refuses you");
    SetMsg(150, " refuses all");
    m_mode->m_lastWhisperName = "Ghost";
    Run(Result(PACKET_ZC_WHISPER_RESULT, {1}));
    Run(Result(PACKET_ZC_WHISPER_RESULT, {2}));
    // With one greeting pending, result 3 must be shown and leave the counter alone. The following
    // result 1 then uses it up and stays hidden. Had result 3 taken the count, a fourth line would
    // appear.
    g_chatSeqChar = 1;
    Run(Result(PACKET_ZC_WHISPER_RESULT, {3})); // shown whatever the greetings
    Run(Result(PACKET_ZC_WHISPER_RESULT, {1})); // a greeting's answer
    EXPECT_EQ(Texts(), (std::vector<std::string>{"(Ghost) is not here", "(Ghost) refuses you",
                                                 "(Ghost) refuses all"}));
    EXPECT_EQ(g_chatSeqChar, 0);
}

// Six answers yield three lines, so the other three must print nothing. The answers hold only two
// codes, so the name is taken from m_ignoreTargetName.
TEST_F(WhisperResults, RefusalSettingsPrintTheirMessages) {
    SetMsg(193, " refused");
    SetMsg(197, " not allowed");
    SetMsg(59, "refusing all failed");
    m_mode->m_ignoreTargetName = "Pest";
    Run(Result(PACKET_ZC_WHISPER_BLOCK_RESULT, {0, 0}));
    Run(Result(PACKET_ZC_WHISPER_BLOCK_RESULT, {1, 1}));
    Run(Result(PACKET_ZC_WHISPER_BLOCK_RESULT, {1, 3}));
    Run(Result(PACKET_ZC_WHISPER_BLOCK_RESULT, {2, 0}));
    Run(Result(PACKET_ZC_WHISPER_BLOCK_ALL_RESULT, {0, 1}));
    Run(Result(PACKET_ZC_WHISPER_BLOCK_ALL_RESULT, {0, 2}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Pest refused", "Pest not allowed",
                                                 "refusing all failed"}));
}

TEST_F(WhisperResults, TheRefusedNamesAreListed) {
    SetMsg(62, "nobody refused");
    SetMsg(63, "refused:");
    // An empty list prints its own text. The next one has 58 bytes of names: two fields of 24 and
    // a rest of 10, too short for a name and therefore skipped.
    Run(Packet(PACKET_ZC_WHISPER_BLOCK_LIST, {}, true));
    Run(Packet(PACKET_ZC_WHISPER_BLOCK_LIST, Cat({Str("Ann", 24), Str("Bo", 24), Bytes(10, 'x')}),
               true));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"nobody refused", "refused:", "Ann", "Bo"}));
    EXPECT_EQ(m_chat->m_seen[0].colour, 0xFFFF00u);
}

TEST_F(WhisperResults, AMadeRoomOpensWithTheOwnName) {
    StandInRoomWindow();
    SetMsg(64, "room made");
    // The answer has a single byte, so the room's title comes from what the mode kept with the
    // request. Success also clears the pending flag.
    m_mode->m_isChatRoomRequestPending = 1;
    m_mode->m_chatRoom.title = "Trade";
    Run(Result(PACKET_ZC_CHATROOM_CREATE_RESULT, {0}));
    EXPECT_EQ(m_mode->m_isChatRoomRequestPending, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"room made"});
    // The window gets the title with a count of 1 first, then message 43, then the own name as a
    // member.
    EXPECT_EQ(m_room,
              (std::vector<RoomSpyWnd::Told>{{34, "Trade", 1}, {43, "", 0}, {44, "Hero", 0}}));
}

// Five answers give only two lines; codes without a text, up to 200, stay silent.
TEST_F(WhisperResults, RoomRequestFailuresAreRed) {
    SetMsg(65, "made already");
    SetMsg(7, "room full");
    Run(Result(PACKET_ZC_CHATROOM_CREATE_RESULT, {1}));
    Run(Result(PACKET_ZC_CHATROOM_CREATE_RESULT, {9}));
    Run(Result(PACKET_ZC_CHATROOM_ENTER_FAILED, {1}));
    Run(Result(PACKET_ZC_CHATROOM_ENTER_FAILED, {3}));
    Run(Result(PACKET_ZC_CHATROOM_ENTER_FAILED, {200}));
    EXPECT_EQ(m_chat->m_seen, (std::vector<Line>{{37, "made already", 0x0000FF, 0, ""},
                                                 {37, "room full", 0x0000FF, 0, ""}}));
}

// The count is the number of members left after this one has gone, followed by a 24-byte name and
// the kind of leaving.
Bytes MemberLeft(int16_t count, const std::string& name, uint8_t kind) {
    return Packet(PACKET_ZC_CHATROOM_MEMBER_LEFT,
                  Cat({Le16(uint16_t(count)), Str(name, 24), Bytes{kind}}));
}

// The window really exists here, so its closing can be seen. It must go without being told of a
// new count, a removed member or a line.
TEST_F(WhisperResults, TheOwnNameLeavingClosesTheRoomSilently) {
    StandInRoomWindow();
    g_windowMgr.MakeWindow(kChatRoomWnd);
    Run(MemberLeft(3, "Hero", 0));
    EXPECT_EQ(g_windowMgr.GetWindow(kChatRoomWnd), nullptr);
    EXPECT_TRUE(m_room.empty());
    EXPECT_TRUE(m_chat->m_seen.empty());
}

TEST_F(WhisperResults, AnotherLeavingUpdatesTheRoomAndSaysSo) {
    StandInRoomWindow();
    SetMsg(181, "%s was expelled");
    m_mode->m_chatRoom.title = "Trade";
    // Kind 1 adds the expulsion line after the new count and the removal. The next packet, with
    // kind 7, updates the room in the same order but adds no such line.
    Run(MemberLeft(2, "Rude", 1));
    Run(MemberLeft(1, "Other", 7));
    Run(Packet(PACKET_ZC_CHATROOM_ROLE_CHANGE, Cat({Le32(1), Str("Ann", 24)})));
    EXPECT_EQ(m_room, (std::vector<RoomSpyWnd::Told>{{34, "Trade", 2},
                                                     {45, "Rude", 0},
                                                     {37, "Rude was expelled", 0x000080},
                                                     {34, "Trade", 1},
                                                     {45, "Other", 0},
                                                     {46, "Ann", 1}}));
}

// The order matches that of leaving: title with the new count, then the member, then the line,
// here in another colour than an expulsion.
TEST_F(WhisperResults, AJoiningMemberIsAddedToTheRoomAndAnnounced) {
    StandInRoomWindow();
    SetMsg(179, "%s has joined");
    m_mode->m_chatRoom.title = "Trade";
    Run(Packet(PACKET_ZC_CHATROOM_MEMBER_JOINED, Cat({Le16(3), Str("Newbie", 24)})));
    EXPECT_EQ(m_room,
              (std::vector<RoomSpyWnd::Told>{
                  {34, "Trade", 3}, {44, "Newbie", 1}, {37, "Newbie has joined", 0x808000}}));
}

} // namespace
} // namespace chat_test
