// The own pet's packets on the fixture map: its values and another player's pet, the look
// changes by type, the egg list, feeding the pet and the homunculus (with the pet's acts read
// at the scripted zone peer) and the pet's talk and emotions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/actor_messages.h"
#include "app/window_messages.h"
#include "common/random.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/pet_monster_talk.h"
#include "support/msg_text_overrides.h"
#include "support/recording_actor.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/creature_info_wnds.h"
#include "ui/windows/items/item_collection_wnd.h"
#include "zone_delivery.h"

namespace {

// kOwnId becomes the session's account id for each test. kPetId and kHomunId are plain actor ids:
// they mean "own pet" or "own homunculus" only once the session's m_petId or m_homunId holds them,
// which each test arranges for itself.
constexpr uint32_t kPetId = 120001, kHomunId = 120002, kOwnId = 2000001;

// A window that notes the messages it is sent and how often it is laid out.
struct LayoutNotingWnd : UIWindow {
    struct Noted {
        int message;
        intptr_t a, b;
        std::string text;
    };
    // The set-up message is dropped, so the noted list starts with what the packets cause. For
    // message 31 the first value is a pointer to text; the text is copied here, because the
    // pointer need not stay good after the call. A null pointer is noted as empty text.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        if (message == kWndMsgSetUp)
            return 0;
        noted.push_back(
            {message, a, b, message == 31 && a ? reinterpret_cast<const char*>(a) : ""});
        return 0;
    }
    void Invalidate() override { ++layouts; }
    std::vector<int> Messages() const {
        std::vector<int> ids;
        for (const Noted& n : noted)
            ids.push_back(n.message);
        return ids;
    }
    std::vector<Noted> noted;
    int layouts = 0;
};
UIWindow* MakeLayoutNotingWnd() {
    return new LayoutNotingWnd();
}

// A pet actor that notes its body sprite.
struct PetActor : RecordingActor {
    void SetBodySprite(int job) override { bodySprites.push_back(job); }
    std::vector<int> bodySprites;
};

// Everything after the id is zero, so builders that write only part of the packet leave defined
// bytes behind. The size must be at least the two bytes of the id.
std::vector<uint8_t> Bytes(uint16_t id, size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    PacketOut(bytes.data(), size).U16(0, id);
    return bytes;
}

// The defaults describe the player's own pet. A level above 10000 marks another player's pet
// instead: the tests send 10005 and expect level 5 to be shown.
struct PetInfo {
    std::string name = "Poring";
    int nameChanged = 1, level = 7, hunger = 60, intimacy = 400, accessory = 10013, job = 1002;
};
// The 37 bytes are the id (2), the name (24), the name-changed flag (1) and five 16-bit values
// (10).
std::vector<uint8_t> PetInfoPacket(const PetInfo& p) {
    std::vector<uint8_t> b = Bytes(PACKET_ZC_PET_INFO, 37);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_PET_INFO);
    // A name of 24 letters fills the field and leaves no terminating zero, so the reader has to
    // end the text itself. Shorter names are padded by the zeros from Bytes, and longer ones are
    // cut.
    std::memcpy(b.data() + 2, p.name.data(), std::min<size_t>(p.name.size(), 24));
    out.U8(26, uint32_t(p.nameChanged));
    out.U16(27, uint32_t(p.level));
    out.U16(29, uint32_t(p.hunger));
    out.U16(31, uint32_t(p.intimacy));
    out.U16(33, uint32_t(p.accessory));
    out.U16(35, uint32_t(p.job));
    return b;
}

// Eleven bytes: id, one byte of type, the pet's id and a 32-bit value. A negative value travels as
// its two's complement, so -5 goes out as 0xFFFFFFFB and has to be read back as signed.
std::vector<uint8_t> PetChange(int type, uint32_t id, int value) {
    std::vector<uint8_t> b(11);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_PET_CHANGE);
    out.U8(2, uint32_t(type));
    out.U32(3, id);
    out.U32(7, uint32_t(value));
    return b;
}

// The pet's and the homunculus' feed results share this layout, so the caller passes the packet
// id. A result of 0 is a failure and 1 a success.
std::vector<uint8_t> Feed(uint16_t id, int result, int food) {
    std::vector<uint8_t> b(5);
    PacketOut out(b.data(), b.size());
    out.U16(0, id);
    out.U8(2, uint32_t(result));
    out.U16(3, uint32_t(food));
    return b;
}

std::vector<uint8_t> PetAct(uint32_t id, int talk) {
    std::vector<uint8_t> b(10);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_PET_ACT);
    out.U32(2, id);
    out.U32(6, uint32_t(talk));
    return b;
}

// The text is taken by value and changed in place, so the caller's string stays as it was.
// MirrorLetters gets no length, only the zero-terminated data.
std::string Mirrored(std::string text) {
    MirrorLetters(text.data());
    return text;
}
// Builds one element of the talk document. Only the tag name is mirrored here; the inner part goes
// in as it is, so that nested calls do not mirror a tag twice. A caller must therefore mirror the
// innermost text itself.
std::string E(const std::string& name, const std::string& inner) {
    return "<" + Mirrored(name) + ">" + inner + "</" + Mirrored(name) + ">";
}

class Pets : public ZoneMapModeTest {
protected:
    // The factories are replaced before the zone is entered, so any pet or egg window made from
    // then on is a noting one. The two pet values are saved because the session is global and
    // outlives the test.
    void BeforeZoneEntry() override {
        g_session.m_accountId = kOwnId;
        for (int id : {kPetInfoWnd, kPetEggListWnd})
            SetCatalogueFactory(id, &MakeLayoutNotingWnd);
        m_savedValues = {g_session.m_petValues[1], g_session.m_petValues[2]};
    }
    // Undoes whatever any of the tests sets in the global session, so the next test starts clean
    // of it. A test that writes a further session field has to reset it here too. A null factory
    // brings back the program's own window.
    void AfterZoneExit() override {
        for (int id : {kPetInfoWnd, kPetEggListWnd})
            SetCatalogueFactory(id, nullptr);
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_session.m_petTalkDoc.Clear();
        g_session.m_inventoryItems.clear();
        g_session.m_petId = -1;
        g_session.m_petKind = -1;
        g_session.m_homunId = -1;
        g_session.m_petAccessory = 0;
        g_session.m_petLevel = g_session.m_petNameChanged = g_session.m_petPrevHunger = 0;
        g_session.m_petValues[1] = m_savedValues[0];
        g_session.m_petValues[2] = m_savedValues[1];
        std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
        g_session.m_homunMotionWait = 0;
        g_session.m_isNoTalkMsgOn = 0;
        g_session.m_job = 0;
        g_session.m_accountId = 0;
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // Without a mode there is nothing to add a chat window to, and m_chat stays null.
        if (!m_mode)
            return;
        m_chat = AddChatWindow();
        AllSentSoFar(); // what the map entry sent
    }
    CWorld& World() { return *m_mode->m_world; }
    // The pet's window is made only while a pet is out.
    LayoutNotingWnd* OpenPetWnd() {
        g_session.m_petId = int(kPetId);
        auto* window = dynamic_cast<LayoutNotingWnd*>(g_windowMgr.MakeWindow(kPetInfoWnd));
        // EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value. Callers check the result with ASSERT_NE before going on.
        EXPECT_NE(window, nullptr);
        if (window)
            window->layouts = 0; // its making is not the packets' doing
        return window;
    }
    LayoutNotingWnd* Window(int id) {
        // Gives null both when no such window is open and when the open one is not a noting
        // window.
        return dynamic_cast<LayoutNotingWnd*>(g_windowMgr.GetWindow(id));
    }
    int Hunger() const { return g_session.m_petValues[1]; }
    int Intimacy() const { return g_session.m_petValues[2]; }
    // The peer may hand the bytes over in more than one read.
    std::vector<uint8_t> AllSentSoFar() {
        std::vector<uint8_t> sent;
        // Reads until a read comes back empty. Whatever is returned is used up, so a later call
        // sees only newer bytes.
        for (std::vector<uint8_t> part = AllSent(); !part.empty(); part = AllSent())
            sent.insert(sent.end(), part.begin(), part.end());
        return sent;
    }
    // The pet acts the mode asked of the server since the last look, in order; nothing else
    // may have been sent.
    std::vector<int32_t> PetActsSent() {
        // Each act is six bytes: a 16-bit id and a 32-bit value, low byte first. For example, the
        // value 12342 (0x3036) arrives as 36 30 00 00. SetUp has already emptied the peer, so the
        // entry's own packets do not disturb the count.
        const std::vector<uint8_t> sent = AllSentSoFar();
        EXPECT_EQ(sent.size() % 6, 0u);
        std::vector<int32_t> acts;
        // The bound skips an incomplete record at the end, so a wrong size fails the check above
        // without reading past the buffer.
        for (size_t i = 0; i + 6 <= sent.size(); i += 6) {
            EXPECT_EQ(sent[i] | sent[i + 1] << 8, PACKET_CZ_PET_PERFORM);
            // The top byte is widened to unsigned before the shift, since a value of 0x80 or more
            // shifted by 24 would not fit a signed int.
            acts.push_back(int32_t(sent[i + 2] | sent[i + 3] << 8 | sent[i + 4] << 16 |
                                   uint32_t(sent[i + 5]) << 24));
        }
        return acts;
    }

    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    // Entry 0 holds m_petValues[1] (hunger) and entry 1 holds m_petValues[2] (intimacy).
    std::vector<int> m_savedValues;
};

TEST_F(Pets, TheOwnPetsInformationIsKept) {
    ASSERT_NE(OpenPetWnd(), nullptr);
    Deliver(*m_mode, PetChange(2, kPetId, 35)); // a hunger before the information
    PetInfo info;
    info.name = std::string(24, 'n'); // a name filling its whole field
    Deliver(*m_mode, PetInfoPacket(info));
    EXPECT_EQ(std::string(g_session.m_petName), std::string(24, 'n'));
    EXPECT_EQ(g_session.m_petKind, 1002);
    // The hunger of 35 from the earlier change moves to the previous value when the information
    // brings 60.
    EXPECT_EQ(g_session.m_petPrevHunger, 35);
    EXPECT_EQ(Hunger(), 60);
    EXPECT_EQ(Intimacy(), 400);
    EXPECT_EQ(g_session.m_petAccessory, 10013);
    EXPECT_EQ(g_session.m_petNameChanged, 1);
    EXPECT_EQ(g_session.m_petLevel, 7);
    // One layout for the hunger change and one for the information.
    EXPECT_EQ(Window(kPetInfoWnd)->layouts, 2);
}

TEST_F(Pets, ThePetWindowsNameEditTakesTheNameFromTheInformation) {
    SetCatalogueFactory(kPetInfoWnd, nullptr); // the program's own pet window
    g_session.m_petId = int(kPetId);
    auto* window = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(kPetInfoWnd));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_nameEdit, nullptr);
    PetInfo info;
    // The full-length name comes last on purpose: it is what the edit must still show after the
    // other player's pet below.
    for (const std::string& name : {std::string("Fluffy"), std::string(24, 'n')}) {
        info.name = name;
        Deliver(*m_mode, PetInfoPacket(info));
        EXPECT_EQ(std::string(window->m_nameEdit->GetText()), name);
    }
    // Another player's pet leaves the own window's name alone.
    info.name = "Other";
    info.level = 10003;
    Deliver(*m_mode, PetInfoPacket(info));
    EXPECT_EQ(std::string(window->m_nameEdit->GetText()), std::string(24, 'n'));
}

TEST_F(Pets, AnotherPlayersPetFillsTheDescriptionWindowOnly) {
    Deliver(*m_mode, PetInfoPacket(PetInfo{}));
    PetInfo other;
    other.name = "Other";
    other.level = 10005;
    other.hunger = 20;
    other.intimacy = 900;
    other.accessory = 0;
    other.nameChanged = 0;
    other.job = 1031;
    Deliver(*m_mode, PetInfoPacket(other));
    // The test opens no such window itself; it relies on the packet to bring it up.
    auto* window = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(kItemCollectionWnd));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_petLevel, 5);
    EXPECT_EQ(window->m_petFullness, 20);
    EXPECT_EQ(window->m_petIntimacy, 900);
    EXPECT_EQ(window->m_petName, "Other");
    // The own pet stays as it was.
    EXPECT_EQ(g_session.m_petLevel, 7);
    EXPECT_EQ(Hunger(), 60);
    EXPECT_EQ(std::string(g_session.m_petName), "Poring");
    EXPECT_EQ(g_session.m_petKind, 1002);
}

TEST_F(Pets, ChangesByTypeReachThePetAndItsValues) {
    PetActor* pet = AddWorldActor<PetActor>(World(), kPetId, 1002);
    ASSERT_NE(OpenPetWnd(), nullptr);
    g_session.m_petId = -1; // the appearance below names it
    Deliver(*m_mode, PetChange(0, kPetId, 0));
    EXPECT_EQ(g_session.m_petId, int(kPetId));
    // The packet's value is 0 and no information was sent, so the kind can only come from the
    // pet's actor, which was added with job 1002.
    EXPECT_EQ(g_session.m_petKind, 1002);
    EXPECT_EQ(pet->Count(34), 1);

    Deliver(*m_mode, PetChange(2, kPetId, 44));
    EXPECT_EQ(Hunger(), 44);
    EXPECT_EQ(pet->Count(34), 2);

    Deliver(*m_mode, PetChange(3, kPetId, 0));
    EXPECT_EQ(g_session.m_petAccessory, 0);
    // The sprite is set from the pet's job, not from the accessory value of 0 in the packet.
    EXPECT_EQ(pet->bodySprites, std::vector<int>{1002});

    Deliver(*m_mode, PetChange(4, kPetId, 3));
    EXPECT_EQ(pet->m_pickTag, 3);

    Deliver(*m_mode, PetChange(5, kPetId, 0));
    EXPECT_EQ(pet->m_monsterKind, 100); // what the pick and priority rules read as a pet

    Deliver(*m_mode, PetChange(6, kPetId, 9)); // no such change
    // Still two, so besides the unknown type, types 3, 4 and 5 did not send this message either.
    EXPECT_EQ(pet->Count(34), 2);
    EXPECT_EQ(Window(kPetInfoWnd)->layouts, 2);
}

// No pet actor is added here. Hunger lives in the session and is stored all the same, with the old
// 50 kept as the previous value, while an accessory change without its actor leaves both session
// and window alone.
TEST_F(Pets, HungerOfAnAbsentPetIsKeptAndAnAbsentAccessoryChangesNothing) {
    g_session.m_petValues[1] = 50;
    g_session.m_petAccessory = 10013;
    ASSERT_NE(OpenPetWnd(), nullptr);
    Deliver(*m_mode, PetChange(2, kPetId, 12));
    EXPECT_EQ(Hunger(), 12);
    EXPECT_EQ(g_session.m_petPrevHunger, 50);
    EXPECT_EQ(Window(kPetInfoWnd)->layouts, 1);
    Deliver(*m_mode, PetChange(3, kPetId, 0));
    EXPECT_EQ(g_session.m_petAccessory, 10013);
    EXPECT_EQ(Window(kPetInfoWnd)->layouts, 1);
}

TEST_F(Pets, LowIntimacyOfAHungryPetIsRemarkedForItsJobsOnly) {
    m_texts.Set(1188, "hungry pet");
    struct Case {
        int job, hunger, intimacy;
        bool remark;
    };
    // The cases sit on the edges: jobs 4050 and 4052 remark while 4049 and 4053 do not, hunger
    // must be below 30 (29 passes, 30 fails) and intimacy below 100 (99 passes, 100 fails). The -5
    // shows that intimacy is kept signed.
    const Case cases[] = {{4050, 29, 99, true},  {4052, 0, -5, true},   {4049, 10, 10, false},
                          {4053, 10, 10, false}, {4051, 30, 50, false}, {4051, 20, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.job << " " << c.hunger << " " << c.intimacy);
        m_chat->m_lines.clear();
        // The packet carries only the intimacy, so job and hunger must be in the session before it
        // is delivered.
        g_session.m_job = c.job;
        g_session.m_petValues[1] = c.hunger;
        Deliver(*m_mode, PetChange(1, kPetId, c.intimacy));
        EXPECT_EQ(Intimacy(), c.intimacy);
        ASSERT_EQ(m_chat->m_lines.size(), c.remark ? 1u : 0u);
        if (c.remark) {
            EXPECT_EQ(m_chat->m_lines[0].text, "hungry pet");
            EXPECT_EQ(m_chat->m_lines[0].colour, 0x3232FFu);
        }
    }
}

TEST_F(Pets, TheEggListOffersTheHeldEggsOnly) {
    ItemInfo egg;
    egg.m_itemIndex = 4;
    egg.m_count = 1;
    egg.SetItemId(9001);
    g_session.m_inventoryItems.push_back(egg);
    std::vector<uint8_t> b = Bytes(PACKET_ZC_PET_EGG_LIST, 10);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_PET_EGG_LIST);
    // The length counts the four bytes of the head: (10 - 4) / 2 gives three item indexes, of
    // which 4 is sent twice.
    out.U16(2, 10);
    out.U16(4, 4);
    out.U16(6, 77); // not held
    out.U16(8, 4);
    Deliver(*m_mode, b);
    LayoutNotingWnd* list = Window(kPetEggListWnd);
    ASSERT_NE(list, nullptr);
    // Message 31 comes once per held entry, between an opening 75 and a closing 60. Index 77 is
    // skipped, and the repeated index 4 is listed twice, not merged.
    EXPECT_EQ(list->Messages(), (std::vector<int>{75, 31, 31, 60}));
    EXPECT_EQ(list->noted[1].text, "9001");
    EXPECT_EQ(list->noted[1].b, 4);
    // Without this the refused lengths below would find the old window and seem to have opened
    // one.
    g_windowMgr.DeleteWindow(kPetEggListWnd);
    // Lengths below the head are refused; the head alone is an empty list.
    for (int length : {3, 0, -2, 4}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> shortList = Bytes(PACKET_ZC_PET_EGG_LIST, 8);
        PacketOut(shortList.data(), 2).U16(0, PACKET_ZC_PET_EGG_LIST);
        // The length is written low byte first; -2 becomes FE FF, which is 65534 if read as
        // unsigned.
        shortList[2] = uint8_t(length);
        shortList[3] = uint8_t(uint32_t(length) >> 8);
        Deliver(*m_mode, shortList);
        LayoutNotingWnd* made = Window(kPetEggListWnd);
        if (length == 4) {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->Messages(), (std::vector<int>{75, 60}));
        } else {
            EXPECT_EQ(made, nullptr);
        }
    }
}

TEST_F(Pets, AFedPetTalksAndShowsItsEmotionAtTheServer) {
    // Fills the table that GetPetEmotion is asked about below.
    g_session.BuildPetEmotionTable();
    g_session.m_petKind = 1002;
    g_session.m_petValues[2] = 950; // enough intimacy to act
    g_session.m_petPrevHunger = 40;
    Deliver(*m_mode, Feed(PACKET_ZC_FEED_RESULT, 1, 537));
    // The expected acts come from the same session tables the mode uses, and from the previous
    // hunger of 40, not the current one. The talk goes first; an emotion of -1 means that no
    // second act is sent.
    const int hunger = GetPetLevel100(40);
    const int talk = g_session.GetPetTalkId(1002, 0, hunger);
    const int emotion = g_session.GetPetEmotion(hunger, GetPetLevel1000(950), 0);
    std::vector<int32_t> expected{talk};
    if (emotion != -1)
        expected.push_back(emotion);
    EXPECT_EQ(PetActsSent(), expected);
    EXPECT_TRUE(m_chat->m_lines.empty());
}

TEST_F(Pets, FailedFeedingNamesTheFoodTwiceAndTheHomunculusFrowns) {
    m_texts.Set(591, "no %s");
    RecordingActor* homun = AddWorldActor(World(), kHomunId, 6001);
    g_session.m_homunId = int(kHomunId);
    ItemInfo food;
    food.SetItemId(537);
    // Built with MakeFullName, so the test does not depend on what item 537 is called.
    const std::string line = "no " + food.MakeFullName();
    for (uint16_t id : {PACKET_ZC_FEED_RESULT, PACKET_ZC_HOMUN_FEED_RESULT}) {
        SCOPED_TRACE(id);
        m_chat->m_lines.clear();
        Deliver(*m_mode, Feed(id, 0, 537));
        ASSERT_EQ(m_chat->m_lines.size(), 2u);
        for (const ChatLine& l : m_chat->m_lines) {
            EXPECT_EQ(l.text, line);
            EXPECT_EQ(l.colour, 0x1E1EF5u);
        }
        EXPECT_EQ(m_chat->m_lines[0].kind, 37);
        EXPECT_EQ(m_chat->m_lines[1].kind, 115);
    }
    // Counted after both failures: only the homunculus' packet makes it show the emotion, not the
    // pet's.
    ASSERT_EQ(homun->Count(AM_EMOTION), 1);
    EXPECT_EQ(homun->Last(AM_EMOTION)->a, 4);
    EXPECT_TRUE(PetActsSent().empty());
    // A fed homunculus performs.
    Deliver(*m_mode, Feed(PACKET_ZC_HOMUN_FEED_RESULT, 1, 537));
    EXPECT_EQ(g_session.m_homunMotionWait, 29);
    EXPECT_EQ(homun->Count(AM_EMOTION), 1);
}

TEST_F(Pets, ThePetShowsEmotionsAndTalksUnlessTalkIsOff) {
    PetActor* pet = AddWorldActor<PetActor>(World(), kPetId, 1002);
    g_session.m_petId = int(kPetId);
    std::strncpy(g_session.m_petName, "Pet", sizeof g_session.m_petName - 1);
    const std::string doc =
        E("monster_talk_table", E("deraze", E("full", E("feeding", Mirrored("yum")))));
    ASSERT_TRUE(g_session.m_petTalkDoc.Parse(doc.data(), doc.data() + doc.size()));
    Deliver(*m_mode, PetAct(kPetId, 12342));
    ASSERT_EQ(pet->Count(AM_EMOTION), 1);
    // The act 12342 gives emotion 1234, that is 12342 / 10, and no balloon.
    EXPECT_EQ(pet->Last(AM_EMOTION)->a, 1234);
    EXPECT_EQ(pet->Count(AM_CHAT_BALLOON), 0);
    // job 1002, feeding, full, a male owner
    const int talk = 1002 * 1000 + 0 * 100 + 3 * 10 + 1;
    Deliver(*m_mode, PetAct(kPetId, talk));
    ASSERT_EQ(pet->Count(AM_CHAT_BALLOON), 1);
    EXPECT_EQ(pet->Last(AM_CHAT_BALLOON)->text, "Pet : yum");
    ASSERT_EQ(ChatTexts(m_chat), std::vector<std::string>{"Pet : yum"});
    EXPECT_EQ(m_chat->m_lines[0].colour, 0xFAFAFAu);
    g_session.m_isNoTalkMsgOn = 1; // "/nm"
    Deliver(*m_mode, PetAct(kPetId, talk));
    // With talk off the balloon still appears, making two, but the chat window gets no second
    // line.
    EXPECT_EQ(pet->Count(AM_CHAT_BALLOON), 2);
    EXPECT_EQ(m_chat->m_lines.size(), 1u);
    // No line for the situation, or no pet: nothing.
    Deliver(*m_mode, PetAct(kPetId, talk + 100));
    Deliver(*m_mode, PetAct(kPetId + 1, talk));
    EXPECT_EQ(pet->Count(AM_CHAT_BALLOON), 2);
}

} // namespace
