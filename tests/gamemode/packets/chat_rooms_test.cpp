// Room titles over their owners, entering a room, its changes and its closing.

#include <string>

#include "chat_packets_test.h"

namespace chat_test {
namespace {

using ChatRooms = ChatPacketsTest;

// Shows, changes, enters and closes chat rooms by packet and checks the owner's title, the mode's
// room record and what the room window is told. Room builds the packets that describe a room and
// Entered the member list that lets the player in. A room's owner is looked up in
// m_chatRoomOwners, which the show and change packets fill, so tests of an absent or different
// owner write that entry by hand. Tests that expect window messages call StandInRoomWindow first,
// so that window 28 is made as a spy.
Bytes Room(uint16_t id, uint32_t owner, int roomId, int16_t limit, int16_t count, uint8_t kind,
           const std::string& title) {
    return Packet(id,
                  Cat({Le32(owner), Le32(uint32_t(roomId)), Le16(uint16_t(limit)),
                       Le16(uint16_t(count)), Bytes{kind}, Bytes(title.begin(), title.end())}),
                  true);
}

// Gives null when the actor has no title and also when its title is of another type. The pointer
// leads into the title itself, so it must not be used after a packet that removes the title.
const ChatRoomInfo* TitleOf(const CGameActor& actor) {
    const auto* title = dynamic_cast<const UIChatRoomTitle*>(actor.m_chatRoomTitle);
    return title ? &title->m_room : nullptr;
}

TEST_F(ChatRooms, ATitleHangsOverItsOwnerCutTo60Bytes) {
    SpeakingActor<CGameActor>* owner = AddSpeaker(kSpeakerId);
    Run(Room(PACKET_ZC_CHATROOM_SHOW, kSpeakerId, 31, 20, 4, 1, std::string(70, 't')));
    EXPECT_EQ(m_mode->m_chatRoomOwners[31], int(kSpeakerId));
    const ChatRoomInfo* room = TitleOf(*owner);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->title, std::string(60, 't'));
    EXPECT_EQ(room->roomId, 31);
    EXPECT_EQ(room->memberLimit, 20);
    EXPECT_EQ(room->memberCount, 4);
    EXPECT_EQ(room->type, 1);
}

TEST_F(ChatRooms, ClosingARoomThePlayerIsNotInTakesOnlyTheTitle) {
    StandInRoomWindow();
    SpeakingActor<CGameActor>* owner = AddSpeaker(kSpeakerId);
    Run(Room(PACKET_ZC_CHATROOM_SHOW, kSpeakerId, 31, 20, 4, 1, "Trade"));
    g_windowMgr.MakeWindow(kChatRoomWnd);
    // The player stands in room 99 while room 31 closes, so the title goes and the window stays.
    // The same packet deletes the window once the mode's room is 31.
    m_mode->m_chatRoom.roomId = 99;
    Run(Packet(PACKET_ZC_CHATROOM_CLOSED, Le32(31)));
    EXPECT_EQ(owner->m_chatRoomTitle, nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(kChatRoomWnd), nullptr);
    m_mode->m_chatRoom.roomId = 31;
    Run(Packet(PACKET_ZC_CHATROOM_CLOSED, Le32(31)));
    EXPECT_EQ(g_windowMgr.GetWindow(kChatRoomWnd), nullptr);
    // An unknown room names no owner.
    Run(Packet(PACKET_ZC_CHATROOM_CLOSED, Le32(5)));
    EXPECT_EQ(m_mode->m_chatRoomOwners[5], 0);
}

// Each member takes 28 bytes, four for the role and 24 for the name.
Bytes Entered(int roomId, const std::vector<std::pair<uint32_t, std::string>>& members) {
    Bytes body = Le32(uint32_t(roomId));
    for (const auto& [role, name] : members) {
        const Bytes member = Cat({Le32(role), Bytes(name.begin(), name.end())});
        body.insert(body.end(), member.begin(), member.end());
        // The size already counts the name, so this pads the field to 24 bytes: "Ann" gets 21
        // zeros.
        body.resize(body.size() + 24 - name.size(), 0);
    }
    return Packet(PACKET_ZC_CHATROOM_ENTERED, body, true);
}

TEST_F(ChatRooms, EnteringWhileTheOwnerIsAwayOnlyClearsThePendingFlag) {
    StandInRoomWindow();
    m_mode->m_chatRoomOwners[31] = int(kSpeakerId);
    m_mode->m_isChatRoomRequestPending = 1;
    Run(Entered(31, {{0, "Owner"}}));
    EXPECT_EQ(m_mode->m_isChatRoomRequestPending, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kChatRoomWnd), nullptr);
    EXPECT_TRUE(m_room.empty());
}

TEST_F(ChatRooms, EnteringAnotherRoomOfTheOwnerHidesItsTitleAndOpensNothing) {
    StandInRoomWindow();
    SpeakingActor<CGameActor>* owner = AddSpeaker(kSpeakerId);
    Run(Room(PACKET_ZC_CHATROOM_SHOW, kSpeakerId, 40, 20, 4, 1, "Other"));
    // The actor is found as the owner of room 31 although its title is for room 40, which is the
    // mismatch under test.
    m_mode->m_chatRoomOwners[31] = int(kSpeakerId);
    Run(Entered(31, {{0, "Owner"}}));
    EXPECT_EQ(owner->m_chatRoomTitle, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kChatRoomWnd), nullptr);
}

TEST_F(ChatRooms, EnteringFillsTheRoomWithItsMembers) {
    StandInRoomWindow();
    SpeakingActor<CGameActor>* owner = AddSpeaker(kSpeakerId);
    Run(Room(PACKET_ZC_CHATROOM_SHOW, kSpeakerId, 31, 20, 9, 2, "Trade"));
    // Three members enter although the title said nine; the count the window and the mode get is
    // that of the list.
    Run(Entered(31, {{0, "Owner"}, {1, "Ann"}, {1, "Hero"}}));
    EXPECT_EQ(owner->m_chatRoomTitle, nullptr);
    // The order matters: the title and count come before the members, and each member's value is
    // its role.
    EXPECT_EQ(
        m_room,
        (std::vector<RoomSpyWnd::Told>{
            {43, "", 0}, {34, "Trade", 3}, {44, "Owner", 0}, {44, "Ann", 1}, {44, "Hero", 1}}));
    EXPECT_EQ(m_mode->m_chatRoom.title, "Trade");
    EXPECT_EQ(m_mode->m_chatRoom.memberCount, 3);
    EXPECT_EQ(m_mode->m_chatRoom.memberLimit, 20);
    EXPECT_EQ(m_mode->m_chatRoom.type, 2);
    EXPECT_EQ(m_mode->m_chatRoom.roomId, 31);
}

TEST_F(ChatRooms, ChangedSettingsGoToTheRoomWindow) {
    StandInRoomWindow();
    Run(Room(PACKET_ZC_CHATROOM_CHANGED, kSpeakerId, 31, 20, 5, 1, "Renamed"));
    EXPECT_EQ(m_mode->m_chatRoomOwners[31], int(kSpeakerId));
    EXPECT_EQ(m_room, (std::vector<RoomSpyWnd::Told>{{34, "Renamed", 5}}));
}

} // namespace
} // namespace chat_test
