/*
 * Runs the character windows on a mode derived from the login mode, with a character's appearance
 * made up by the test. A test writes layers with Sprite, Palette and Action, fills the list with
 * AddCharacter and opens a window, whose requests pass through AccountMode::SendMsg and whose
 * boxes are answered in OnUpdate. For packets, Connect starts a scripted peer and dials it, and
 * Deliver pumps the connection until the script has ended. SetUp changes many globals of the whole
 * program, so TearDown closes the connection and removes the windows before it puts the mode back.
 */
#pragma once
// The character windows of the login screens against the real login mode: its character list
// answers request 8, boxes are noted and answered in the mode's frame, requests are noted.
// Pictures, sprites, actions, palettes and layer-order files are written into an archive under
// the names the session's builders give.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "files/layered_image.h"
#include "files/palette.h"
#include "files/ui_resource_mgr.h"
#include "login/login_mode.h"
#include "login/msg_table_fixture.h"
#include "net/connection.h"
#include "net/packet_key_stream.h"
#include "net/protocol_settings.h"
#include "net/reassembly_packet_mgr.h"
#include "net/vel_connection.h"
#include "render/device/sprite_resource_seams.h"
#include "session/character_info.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "support/login_peers.h"
#include "support/settings_folder.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "ui/windows/account/email_address_wnd.h"
#include "ui/windows/account/ui_message_box.h"

struct NotedBox {
    std::string text;
    bool yesNo = false;
};

// The value is the first argument as it came. Where that is a pointer, just the address is kept,
// not what it points at.
struct NotedRequest {
    int message;
    intptr_t value;
};

// SendMsg notes a request and then lets the login mode do its work. OnUpdate does not call the
// base, so the login mode's own work for a frame does not run here.
class AccountMode : public CLoginMode {
public:
    void OnUpdate() override {
        UIFrameWnd* modal = g_windowMgr.m_modalBox;
        if (auto* box = dynamic_cast<UIMessageBox*>(modal)) {
            bool yesNo = false;
            // One child with code 141 is enough to make it a Yes and No box.
            for (UIWindow* child : box->m_children)
                yesNo = yesNo || child->m_id == 141;
            m_boxes.push_back({box->m_shownText, yesNo});
            // Without a queued answer a question gets No and a plain box gets OK, so a test has to
            // queue 141 to confirm something.
            int answer = yesNo ? 142 : 138;
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.pop_front();
            }
            g_windowMgr.m_modalResult = answer;
        } else if (dynamic_cast<UIEmailAddressWnd*>(modal)) {
            // The e-mail window is modal too, but it is no message box: it is not noted and takes
            // nothing from the queue.
            g_windowMgr.m_modalResult = m_emailAnswer;
        }
    }
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        // Request 8 asks for the character list. It is answered but left out of the notes.
        if (message != 8)
            m_requests.push_back({message, a});
        if (message == 2)
            return 0; // the test program goes on
        return CLoginMode::SendMsg(message, a, b, c, d);
    }
    bool Requested(int message, intptr_t value) const {
        for (const NotedRequest& r : m_requests)
            if (r.message == message && r.value == value)
                return true;
        return false;
    }
    std::vector<NotedBox> m_boxes;
    std::deque<int> m_answers;
    int m_emailAnswer = 138;
    std::vector<NotedRequest> m_requests;
};

// 5-bit colour channels survive the atlas's 1-5-5-5 texels unchanged.
inline constexpr uint32_t kRed = 0xF80000, kGreen = 0x00F800, kBlue = 0x0000F8, kYellow = 0xF8F800,
                          kCyan = 0x00F8F8, kWhite = 0xF8F8F8, kPurple = 0x8000F8, kGrey = 0x404040;

// What tells one test character from another; Record packs it into the record's bytes. The numbers
// in the accessory names are the offsets written to: accessory66 goes to bytes 66 and 67.
struct CharLook {
    uint32_t id = 0;
    std::string name;
    uint8_t slot = 0;
    int job = 0;
    int head = 2;
    int accessory66 = 0, accessory70 = 0, accessory72 = 0;
    int headPalette = 0, bodyPalette = 0;
    uint32_t deleteTime = 0;
    uint32_t moveCount = 0, renameCount = 0;
    int level = 10;
    std::string map = "prontera.rsw";
};

class CharWindowTest : public UIPictureTest {
public:
    void SetUp() override {
        UIPictureTest::SetUp();
        RegisterSpriteResources();
        RegisterActionResources();
        RegisterLayeredImageResources();
        ASSERT_TRUE(StartTestDevice(TestDeviceSetup{640, 480}));
        InstallSpriteResourceSeams(); // palettes are converted through the device
        g_windowMgr.SetSize(640, 480);
        // TearDown destroys the manager when this gave true, so one that existed before the test
        // is left in place.
        m_madeBuilder = CUIResourceMgr::CreateInstance();
        g_session.BuildSpriteNameTables();
        g_session.ConnectSpritePathBuilder();
        g_session.SetSex(1);
        g_regKeyPath = "Software\\Test\\Client";
        m_savedMode = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = 0;
        m_savedService = g_serviceType;
        g_serviceType = 0;
        g_charCount = 0;
        // The slots are 0 to 8. Both limits below are 200, which none of these slots reaches.
        g_session.m_charSlotCount = 9;
        g_session.m_premiumSlotFirst = 200;
        g_session.m_lastUsableSlot = 200;
        g_blockedCharList.clear();
        g_secondPwdState = 0;
        g_unitedCharCount = 0;
        // Eight names with three suffixes make 24 pictures of one colour.
        for (const char* name : {"btn_ok", "btn_make", "btn_cancel", "btn_del", "btn_charge",
                                 "btn_big_used", "btn_del_res", "btn_cancel_res"})
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
                Picture(std::string(name) + suffix, 40, 20, 0x206020);
        Picture("scroll1left.bmp", 13, 13, 0x101010);
        Picture("scroll1right.bmp", 13, 13, 0x101010);
        Picture("login_interface\\win_select2.bmp", 576, 358, kGrey);
        Picture("login_interface\\box_select.bmp", 8, 8, 0x303030);
        Picture("login_interface\\win_make2.bmp", 150, 269, kGrey);
        Picture("login_interface\\name-edit.bmp", 100, 18, 0xFFFFFF);
        Picture("login_interface\\selCharForIntergration.bmp", 540, 400, kGrey);
        Picture("login_interface\\selCharForIntergration2.bmp", 783, 400, kGrey);
        Picture("checkbox_0.bmp", 10, 10, 0x000000);
        Picture("checkbox_1.bmp", 10, 10, 0xFFFFFF);
        // SetUp ends without mounting the archive, so a test can still add its own sprites,
        // actions and palettes.
        Picture("Add_Ons.bmp", 4, 4, 0x00FF00);
    }
    void TearDown() override {
        // Closed and emptied first, so nothing a test left unsent reaches the peer of the next
        // one.
        ConnectionInstance()->CloseConnection();
        ConnectionInstance()->ResetQueues();
        g_windowMgr.RemoveAllWindows();
        g_modeMgr.m_curMode = m_savedMode;
        g_serviceType = m_savedService;
        g_charCount = 0;
        g_unitedCharCount = 0;
        g_blockedCharList.clear();
        g_secondPwdState = 0;
        g_regKeyPath.clear();
        UIPictureTest::TearDown();
        if (m_madeBuilder)
            CUIResourceMgr::DestroyInstance();
    }

    // ---- fixtures of the character layers
    // The archive name of a resource name of a folder ("sprite\\", "palette\\", "imf\\").
    static std::string ArchiveName(const std::string& name, const char* folder) {
        // Adds the folder when the name lacks it: for "palette\\" both "a.pal" and
        // "palette\\a.pal" become "data\\palette\\a.pal".
        const std::string f = folder;
        return "data\\" + (name.compare(0, f.size(), f) == 0 ? name : f + name);
    }
    // A sprite of 4 x 4 frames, frame i filled with palette index i + 1, coloured as given.
    void Sprite(const std::string& name, const std::vector<uint32_t>& colours) {
        // An empty name writes no file, so a caller can pass on a built name without checking it.
        if (name.empty())
            return;
        SpriteFixture s;
        for (size_t i = 0; i < colours.size(); ++i) {
            SpriteFrameFixture f;
            f.width = f.height = 4;
            // Sixteen indexes fill the 4 x 4 frame. Counting starts at 1, so colours[0] goes to
            // entry 1 and entry 0 stays zero. All frames share the one palette, and an index is a
            // byte, so up to 255 colours fit.
            f.indexes.assign(16, uint8_t(i + 1));
            s.paletteFrames.push_back(f);
            SetColour(s.palette, int(i + 1), colours[i]);
        }
        File(ArchiveName(name, "sprite\\"), WriteSprite(s));
    }
    // A palette whose entries from 1 are the colours.
    void Palette(const std::string& name, const std::vector<uint32_t>& colours) {
        // Entries beyond the given colours stay zero.
        std::array<uint8_t, 1024> entries{};
        for (size_t i = 0; i < colours.size(); ++i)
            SetColour(entries, int(i + 1), colours[i]);
        File(ArchiveName(name, "palette\\"), WritePalette(entries));
    }
    // An action file of 17 actions of frames, each one layer of sprite frame `frameOf(action)` at
    // the stored offset (0, 0) with one attach point.
    struct ActionShape {
        int frames = 1;
        std::array<int32_t, 3> attach{0, 0, 0}; // x, y, kind
        bool attachPoint = true;
        int deletedFrame = 0; // the sprite frame of action 16
    };
    void Action(const std::string& name, const ActionShape& shape) {
        if (name.empty())
            return;
        ActionFixture a;
        // The actions run from 0 to 16, and their frames are alike except for the sprite frame
        // chosen below.
        for (int action = 0; action < 17; ++action) {
            std::vector<ActionFrameFixture> frames;
            for (int i = 0; i < shape.frames; ++i) {
                ActionFrameFixture f;
                ActionLayerFixture layer;
                // With deletedFrame 1, actions 0 to 15 show sprite frame 0 and action 16 shows
                // frame 1, so the colour on the screen tells whether action 16 was drawn.
                layer.spriteIndex = action == 16 ? shape.deletedFrame : 0;
                layer.width = layer.height = 4;
                f.layers.push_back(layer);
                if (shape.attachPoint)
                    f.attachPoints.push_back(
                        {shape.attach[0], shape.attach[1], shape.attach[2], 0});
                frames.push_back(f);
            }
            a.actions.push_back(frames);
        }
        // Action files go into the sprite folder, beside the sprites they belong to.
        File(ArchiveName(name, "sprite\\"), WriteAction(a));
    }

    // ---- the character list
    CHARACTER_INFO Record(const CharLook& c) {
        // The fields go to fixed byte offsets. Bytes not set below keep what a new CHARACTER_INFO
        // holds.
        CHARACTER_INFO r;
        r.SetU32(0, c.id);
        r.SetU32(4, 1234);
        r.SetU32(42, 300);
        r.bytes[50] = 40;
        Put16(r, 56, c.job);
        Put16(r, 58, c.head);
        Put16(r, 62, c.level);
        Put16(r, 66, c.accessory66);
        Put16(r, 70, c.accessory70);
        Put16(r, 72, c.accessory72);
        Put16(r, 74, c.headPalette);
        Put16(r, 76, c.bodyPalette);
        // The name field is bytes 78 to 101. A name of 24 or more bytes fills it without a
        // terminator, and the bound keeps it out of the six bytes that follow.
        for (size_t i = 0; i < c.name.size() && i < 24; ++i)
            r.bytes[78 + i] = uint8_t(c.name[i]);
        // Bytes 102 to 107 get six different values, 1 to 6, so two of them swapped would show.
        for (int i = 0; i < 6; ++i)
            r.bytes[102 + size_t(i)] = uint8_t(1 + i);
        r.bytes[108] = c.slot;
        // The map name has bytes 112 to 127. Without the bound a longer one would run into the
        // delete time at 128.
        for (size_t i = 0; i < c.map.size() && i < 16; ++i)
            r.bytes[112 + i] = uint8_t(c.map[i]);
        r.SetU32(128, c.deleteTime);
        r.SetU32(136, c.moveCount);
        r.SetU32(140, c.renameCount);
        return r;
    }
    void AddCharacter(const CharLook& c) {
        // A record the mode does not take fails here, before the global count changes.
        ASSERT_TRUE(m_mode.AddChar(Record(c)));
        g_charCount = m_mode.m_charCount;
    }
    static void Put16(CHARACTER_INFO& r, size_t at, int v) {
        // The low byte comes first: job 4001, which is 0x0FA1, is stored as A1 0F. Higher bits of
        // the value are dropped.
        r.bytes[at] = uint8_t(v);
        r.bytes[at + 1] = uint8_t(v >> 8);
    }

    // ---- the connection to a scripted character server
    void Connect(ScriptedLoginPeer& peer) {
        ASSERT_TRUE(StartNetwork());
        // The key stream belongs to the whole program and is not removed in TearDown, so it is
        // made just when no earlier test has done it.
        if (!g_packetKeyStream) {
            ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        }
        SetPlainPacketKeys();
        // The caller has to finish the peer's script before Connect, because this starts it. The
        // peer is started before the client dials its port.
        peer.Start();
        ServerAddress address;
        std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
        address.port = peer.Port();
        ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
    }
    // Sends what was posted and waits for the peer's script to end.
    bool Deliver(ScriptedLoginPeer& peer) {
        // When the script does not end in time, Finish is not called. False therefore means either
        // a script that never ended or one that ended badly.
        return PumpUntil([] { ConnectionInstance()->PumpConnection(); },
                         [&] { return peer.Done(); }, 5000) &&
               peer.Finish();
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const NotedBox& b : m_mode.m_boxes)
            texts.push_back(b.text);
        return texts;
    }

    SettingsFolder m_settings;
    MsgTableFixture m_msgs;
    AccountMode m_mode;

private:
    static void SetColour(std::array<uint8_t, 1024>& entries, int index, uint32_t rgb) {
        // An entry takes four bytes: red, green, blue and one left as it was. Index 2 with
        // 0x00F800 writes 00 F8 00 to bytes 8 to 10.
        entries[size_t(index) * 4] = uint8_t(rgb >> 16);
        entries[size_t(index) * 4 + 1] = uint8_t(rgb >> 8);
        entries[size_t(index) * 4 + 2] = uint8_t(rgb);
    }
    CMode* m_savedMode = nullptr;
    int m_savedService = 0;
    bool m_madeBuilder = false;
};
