// The chat lines of actors, the party, the guild and the battleground, the server's own texts and
// the whispers with their automatic reply.

#include <string>

#include "app/client_info.h"
#include "chat_packets_test.h"
#include "common/client_locale.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/windows/social/whisper_wnd.h"

namespace chat_test {
namespace {

using ChatPackets = ChatPacketsTest;

// Sends every kind of chat line, server text and whisper to its handler and compares what the chat
// window, the speakers' balloons, the room window and the mode's outgoing whispers received. Said,
// FormatString and Whisper build the packets, and Run hands them over one at a time. The outcome
// also hangs on global session state such as the no-talk switches, the ignore and friend lists and
// the automatic reply, which a test sets before it runs a packet. Message texts that a test
// compares are set with SetMsg first.
Bytes Said(uint16_t id, uint32_t speaker, const std::string& text) {
    return Packet(id, Cat({Le32(speaker), Bytes(text.begin(), text.end())}), true);
}

TEST_F(ChatPackets, AnEmptyLinePrintsEmptyAndStillGoesToTheSpeaker) {
    SpeakingActor<CGameActor>* speaker = AddSpeaker(kSpeakerId);
    const Bytes packet = Said(PACKET_ZC_NOTIFY_CHAT, kSpeakerId, "");
    // Two bytes of id, two of length and four of speaker leave no byte for a text.
    ASSERT_EQ(packet.size(), 8u);
    Run(packet);
    EXPECT_EQ(m_chat->m_seen, (std::vector<Line>{{37, "", 0xFFFFFF, 1, ""}}));
    EXPECT_EQ(speaker->m_said, (std::vector<chat_test::Said>{{"", 0}}));
}

TEST_F(ChatPackets, LinesOfOthersFollowTheSwitchesTheListsAndTheRoom) {
    // Lines, balloons and room lines are counted apart, because a switch can stop one and let
    // another through: /nm stops the printed line but not the balloon, while a chat room takes the
    // line and leaves neither.
    struct Case {
        const char* name;
        int noTalk, noTalk2;
        bool filtered, admin, room;
        std::vector<Line> lines;
        size_t balloons;
        std::vector<std::string> roomLines;
    } cases[] = {
        {"plain", 0, 0, false, false, false, {{37, "A : hi", 0xFFFFFF, 1, ""}}, 1, {}},
        {"/nm: balloon only", 1, 0, false, false, false, {}, 1, {}},
        {"/nm2: balloon only", 0, 1, false, false, false, {}, 1, {}},
        {"an administrator prints all the same",
         1,
         0,
         false,
         true,
         false,
         {{37, "A : hi", 0x00FFFF, 1, ""}},
         1,
         {}},
        {"an ignored speaker is dropped", 0, 0, true, false, false, {}, 0, {}},
        {"in a chat room the room takes it", 0, 0, false, false, true, {}, 0, {"A : hi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeakingActor<CGameActor>* speaker = AddSpeaker(kSpeakerId);
        // Both switches are written in every round, so no case inherits them, and the last case
        // leaves them at zero.
        g_session.m_isNoTalkMsgOn = c.noTalk;
        g_session.m_isNoTalkMsg2On = c.noTalk2;
        if (c.filtered)
            g_session.m_filteredIds.push_back(int(kSpeakerId));
        if (c.admin)
            g_adminAccounts = {int(kSpeakerId)};
        if (c.room) {
            // The spy has to be in place before the window is made, or the real room window would
            // be created.
            StandInRoomWindow();
            g_windowMgr.MakeWindow(kChatRoomWnd);
        }
        // Cleared after the preparations, so that messages from making the room window do not
        // count as results of the packet.
        m_chat->m_seen.clear();
        m_room.clear();
        Run(Said(PACKET_ZC_NOTIFY_CHAT, kSpeakerId, "A : hi"));
        EXPECT_EQ(m_chat->m_seen, c.lines);
        EXPECT_EQ(speaker->m_said.size(), c.balloons);
        std::vector<std::string> roomLines;
        // Only message 37 carries a chat line; the room window gets others that are of no interest
        // here.
        for (const RoomSpyWnd::Told& t : m_room)
            if (t.message == 37)
                roomLines.push_back(t.text);
        EXPECT_EQ(roomLines, c.roomLines);
        g_adminAccounts.clear();
        g_session.m_filteredIds.clear();
        g_windowMgr.DeleteWindow(kChatRoomWnd);
        // The next round adds a speaker under the same id, so this one leaves the actor list and
        // gives up its id. Otherwise two actors would carry 7000.
        m_mode->m_world->m_actors.Remove(speaker);
        speaker->m_gid = 0;
    }
}

TEST_F(ChatPackets, TextsEndAtTheirFirstZeroAndLongOnesDropThePacket) {
    SpeakingActor<CGameActor>* speaker = AddSpeaker(kSpeakerId);
    // The explicit length of 13 keeps the zero and the word after it in the string: 6 bytes, the
    // zero and 6 more. Without it the constructor would stop at the zero and the case would test
    // nothing.
    Run(Said(PACKET_ZC_NOTIFY_CHAT, kSpeakerId, std::string("A : hi\0hidden", 13)));
    // 256 bytes is the longest text that passes. One byte more drops the whole packet, balloon
    // included, instead of cutting the text.
    Run(Said(PACKET_ZC_NOTIFY_CHAT, kSpeakerId, std::string(257, 'x')));
    Run(Said(PACKET_ZC_NOTIFY_CHAT, kSpeakerId, std::string(256, 'y')));
    Run(Packet(PACKET_ZC_GUILD_CHAT, Str(std::string(257, 'g')), true));
    Run(Packet(PACKET_ZC_NOTIFY_PLAYERCHAT, Str(std::string(257, 'p')), true));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"A : hi", std::string(256, 'y')}));
    EXPECT_EQ(speaker->m_said.size(), 2u);
}

TEST_F(ChatPackets, EveryChannelHasItsColourAndKind) {
    SpeakingActor<CGameActor>* speaker = AddSpeaker(kSpeakerId);
    Run(Packet(PACKET_ZC_NOTIFY_PLAYERCHAT, Str("Hero : me"), true));
    // The same packet gives two colours: a party line under the player's own id prints in 0xC8FF,
    // one under another id in 0xC8C8FF.
    Run(Said(PACKET_ZC_NOTIFY_CHAT_PARTY, kPlayerId, "Hero : us"));
    Run(Said(PACKET_ZC_NOTIFY_CHAT_PARTY, kSpeakerId, "A : party"));
    Run(Packet(PACKET_ZC_GUILD_CHAT, Str("B : guild"), true));
    // The 24-byte name stands between the id and the text; it is not printed, as the text brings
    // its own "A : ".
    Run(Packet(PACKET_ZC_BATTLEFIELD_CHAT, Cat({Le32(kSpeakerId), Str("A", 24), Str("A : charge")}),
               true));
    Run(Packet(PACKET_ZC_NPC_CHAT, Cat({Le32(kSpeakerId), Le32(0x123456), Str("npc")}), true));
    Run(Packet(PACKET_ZC_BROADCAST_COLOR_MSG, Cat({Bytes{9}, Le32(0x00AA00), Str("coloured")}),
               true));
    // A coloured broadcast without a text prints nothing, so the list below ends at seven lines.
    Run(Packet(PACKET_ZC_BROADCAST_COLOR_MSG, Cat({Bytes{9}, Le32(0x00AA00)}), true));
    EXPECT_EQ(m_chat->m_seen, (std::vector<Line>{
                                  {37, "Hero : me", 0xFF00, 1, ""},
                                  {37, "Hero : us", 0xC8FF, 3, ""},
                                  {37, "A : party", 0xC8C8FF, 3, ""},
                                  {37, "B : guild", 0xB4FFB4, 4, ""},
                                  {37, "A : charge", 0x9B00FF, 1, ""},
                                  {37, "npc", 0x123456, 0, ""},
                                  {37, "coloured", 0x00AA00, 9, ""},
                              }));
    // The player's balloon shows the line that names no speaker and the party line under the
    // player's id. The guild line raises no balloon for either actor.
    EXPECT_EQ(m_player->m_said, (std::vector<chat_test::Said>{{"Hero : me", 0}, {"Hero : us", 0}}));
    EXPECT_EQ(speaker->m_said, (std::vector<chat_test::Said>{
                                   {"A : party", 0}, {"A : charge", 0}, {"npc", 0x123456}}));
    // The second no-talk switch silences the guild too, so the count stays at seven.
    g_session.m_isNoTalkMsg2On = 1;
    Run(Packet(PACKET_ZC_GUILD_CHAT, Str("B : hidden"), true));
    EXPECT_EQ(m_chat->m_seen.size(), 7u);
}

TEST_F(ChatPackets, AnNpcLineIsCutAt255Bytes) {
    // No actor was added for id 1, yet the line is printed. Unlike the chat lines above, an
    // overlong text is cut here and not dropped.
    Run(Packet(PACKET_ZC_NPC_CHAT, Cat({Le32(1), Le32(0xFF), Str(std::string(300, 'n'))}), true));
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(255, 'n')});
}

// Each argument is closed by a zero, so an empty one still takes a byte and keeps its place.
Bytes FormatString(uint16_t msg, const std::vector<std::string>& args) {
    Bytes body = Le16(msg);
    for (const std::string& a : args) {
        body.insert(body.end(), a.begin(), a.end());
        body.push_back(0);
    }
    return Packet(PACKET_ZC_FORMAT_STRING_MSG, body, true);
}

TEST_F(ChatPackets, ServerTextsAreFilledOnlyByTheCheckedFormatter) {
    // The texts stand for the shapes a formatter must survive: matching places, too many places, a
    // number's place among texts, a text's place for a number, and places that would write to
    // memory in printf.
    SetMsg(2000, "%s meets %s at %s");
    SetMsg(2001, "%s %s %s %s");
    SetMsg(2002, "%s has %d");
    SetMsg(2003, "got %d zeny");
    SetMsg(2004, "%s points");
    SetMsg(2005, "%n%n%n");
    Run(FormatString(2000, {"A", "B", "%n"}));
    // Four arguments print no line at all, which is why seven packets leave six texts and the
    // later indices are one lower than the packets' order.
    Run(FormatString(2001, {"A", "B", "C", "D"}));
    Run(FormatString(2002, {"A", "B"}));
    Run(FormatString(2000, {std::string(400, 'a'), std::string(400, 'b'), "c"}));
    Run(Packet(PACKET_ZC_MSG_VALUE, Cat({Le16(2003), Le32(uint32_t(-12))})));
    Run(Packet(PACKET_ZC_MSG_VALUE, Cat({Le16(2004), Le32(7)})));
    Run(Packet(PACKET_ZC_MSG_VALUE, Cat({Le16(2005), Le32(7)})));
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "A meets B at %n");
    EXPECT_EQ(texts[1], "%s has %d"); // a number's place is not filled with a text
    // The first argument is cut to 255 bytes and the finished line to 259, so only " mee" of the
    // rest fits.
    EXPECT_EQ(texts[2].size(), 259u);
    EXPECT_EQ(texts[2], std::string(255, 'a') + " mee");
    // The value is read as signed: the bits of -12 come back as -12 and not as a large number.
    EXPECT_EQ(texts[3], "got -12 zeny");
    // A text's place is left as it stands when the packet carries a number, so 7 is never taken
    // for an address.
    EXPECT_EQ(texts[4], "%s points");
    EXPECT_EQ(texts[5], "%n%n%n");
    // Index 3 is the first line with a value, which is yellow; the lines filled with texts are
    // white.
    EXPECT_EQ(m_chat->m_seen[3].colour, 0x00FFFFu);
    EXPECT_EQ(m_chat->m_seen[0].colour, 0xFFFFFFu);
}

TEST_F(ChatPackets, AMessageByNumberPrintsTwiceRedForTheRefusals) {
    SetMsg(1221, "no leader");
    SetMsg(100, "fine");
    Run(Packet(PACKET_ZC_MSG, Le16(1221)));
    Run(Packet(PACKET_ZC_MSG, Le16(100)));
    // Each text goes out as message 37 and then as message 115 in the same colour. Colours keep
    // red in the low byte, so 0x0000FF is red.
    EXPECT_EQ(m_chat->m_seen, (std::vector<Line>{{37, "no leader", 0x0000FF, 0, ""},
                                                 {115, "no leader", 0x0000FF, 0, ""},
                                                 {37, "fine", 0xFFFFFF, 0, ""},
                                                 {115, "fine", 0xFFFFFF, 0, ""}}));
    // Message 16 reaches the window once for each packet, not once for each of the two lines.
    EXPECT_EQ(m_chat->m_shown, 2);
}

// ---- whispers

Bytes Whisper(const std::string& from, const std::string& text, uint32_t isAdmin = 0) {
    // The name may have at most 24 bytes: the padding is computed unsigned, and a longer name
    // would wrap it to a huge size.
    return Packet(PACKET_ZC_WHISPER,
                  Cat({Bytes(from.begin(), from.end()), Bytes(24 - from.size(), 0), Le32(isAdmin),
                       Bytes(text.begin(), text.end())}),
                  true);
}

TEST_F(ChatPackets, WhispersAreNamedByWhoTheSenderIs) {
    MemberInfo friendInfo;
    friendInfo.m_name = "Pal";
    g_session.m_friendList.push_back(friendInfo);
    Run(Whisper("Pal", "hello"));
    Run(Whisper("Stranger", "psst"));
    Run(Whisper("GM", "rules", 1));
    // The fifth value is the bare sender's name without its decoration. Staff whispers go to
    // channel 20 and not 2, and they alone are also shown in the announcement at the top.
    EXPECT_EQ(m_chat->m_seen,
              (std::vector<Line>{{37, "[ Friend Pal ] : hello", 0xFFFF, 2, "Pal"},
                                 {37, "( From Stranger ) : psst", 0xFFFF, 2, "Stranger"},
                                 {37, "[ GM ] : rules", 0xFFFF, 20, "GM"}}));
    ASSERT_NE(m_mode->m_announceBalloon, nullptr);
    ASSERT_EQ(m_mode->m_announceBalloon->m_lines.size(), 1u);
    EXPECT_EQ(m_mode->m_announceBalloon->m_lines[0], "[ GM ] : rules");
    EXPECT_EQ(m_mode->m_announceBalloon->m_textColor, 0xFFFFu);
    // Every sender is remembered for the whisper box, in the order of arrival and whether friend
    // or not.
    EXPECT_EQ(m_chat->m_whisperEdit->m_names, (std::vector<std::string>{"Pal", "Stranger", "GM"}));
}

TEST_F(ChatPackets, ANameLikeAFriendsIsWarnedOf) {
    SetMsg(917, "not your friend");
    MemberInfo friendInfo;
    friendInfo.m_name = "Pal";
    g_session.m_friendList.push_back(friendInfo);
    // The name ends in the digit one where the friend's ends in a small L. The warning is printed
    // before the whisper itself, which is still shown.
    Run(Whisper("Pa1", "lend me"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"not your friend", "( From Pa1 ) : lend me"}));
}

TEST_F(ChatPackets, ABlockedSenderIsHeardOnlyWhenStaff) {
    g_session.GetWhisperBlockList().push_back("Pest");
    Run(Whisper("Pest", "buy"));
    EXPECT_TRUE(m_chat->m_seen.empty());
    // The staff flag in the packet outweighs the block list, so the same sender is heard now.
    Run(Whisper("Pest", "notice", 1));
    EXPECT_EQ(Texts(), std::vector<std::string>{"[ Pest ] : notice"});
}

TEST_F(ChatPackets, AWhisperFromTheOwnNameIsNotPrintedButAnswered) {
    // Message 941 is the mark put before an automatic reply; the reply sent is "[auto] " followed
    // by "away".
    SetMsg(941, "[auto] ");
    g_session.m_isAutoMsgOn = 1;
    g_session.m_autoMsgText = "away";
    Run(Whisper("Hero", "echo"));
    EXPECT_TRUE(m_chat->m_seen.empty());
    EXPECT_EQ(m_mode->m_whispers, std::vector<std::string>{"Hero|[auto] away"});
}

TEST_F(ChatPackets, AnOpenWhisperWindowTakesTheLineAlone) {
    auto* window = new UIWhisperWnd();
    window->Create(280, 120);
    g_windowMgr.AddWindow(window);
    // The window is found by the sender's name, so adding it to the manager is not enough. While
    // it is registered the chat window gets nothing.
    g_windowMgr.AddWhisperWnd("Pal", window);
    Run(Whisper("Pal", "hello"));
    EXPECT_TRUE(m_chat->m_seen.empty());
    ASSERT_EQ(window->m_box->m_sourceTexts.size(), 1u);
    EXPECT_EQ(window->m_box->m_sourceTexts[0], "Pal : hello");
    // Whisper windows show every line but the 0x7800 ones in their own colour.
    EXPECT_EQ(window->m_box->m_sourceColours[0], 0xE8DDB6u);
    // Ends the registration, so that a later whisper from Pal is not led to this window.
    g_windowMgr.RemoveWhisperWnd("Pal");
}

TEST_F(ChatPackets, AnAutomaticReplyIsNeverAnswered) {
    SetMsg(941, "[auto] ");
    g_session.m_isAutoMsgOn = 1;
    g_session.m_autoMsgText = "brb";
    Run(Whisper("A", "hi"));
    // A text that begins with the mark is itself an automatic reply. Answering it would let two
    // clients with the switch on reply to each other without end.
    Run(Whisper("B", "[auto] gone"));
    // The sender's client may mark the charset before the text.
    Run(Whisper("C", "|01[auto] gone"));
    EXPECT_EQ(m_mode->m_whispers, std::vector<std::string>{"A|[auto] brb"});
    g_session.m_isAutoMsgOn = 0;
    Run(Whisper("D", "hi"));
    // With the switch off the count stays at the one reply to A.
    EXPECT_EQ(m_mode->m_whispers.size(), 1u);
}

TEST_F(ChatPackets, AnOverlongWhisperIsDropped) {
    // The limit is on the text alone: 256 bytes pass although the printed line is longer by its "(
    // From A ) : ".
    Run(Whisper("A", std::string(257, 'w')));
    Run(Whisper("A", std::string(256, 'w')));
    EXPECT_EQ(Texts(), std::vector<std::string>{"( From A ) : " + std::string(256, 'w')});
}

} // namespace
} // namespace chat_test
