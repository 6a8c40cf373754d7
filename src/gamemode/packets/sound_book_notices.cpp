// The server's tunes, sounds and books, its boss, hunting-list and premium-service notices.
// Music and wave names come from the server: only plain names of their own folder are played.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/sound_play_wave.h"
#include "common/client_locale.h"
#include "files/file.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/illustration_names.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/sound/sound_system.h"
#include "session/game_session.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Takes one server packet per handler, reads its fields at fixed byte offsets and turns them into
// music, a wave, a window, boss marks or chat lines. Tune and wave names pass AcceptSoundName
// before they become part of a play call, while book paths are built from a number. What outlasts
// a packet is kept in the game mode: the list of repeating sounds, the boss mark and the one-shot
// tune flag. The service type picks the book folder and the wording of the premium notice.
constexpr size_t kSoundNameField = 24;
constexpr int kSoundFar = 250, kSoundNear = 40;
constexpr int kPlayOnce = 0, kStartRepeating = 1, kStopRepeating = 2;
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF;
constexpr int kBookWndOpen = 94, kBookWndKind = 241, kBookFolderService = 10;
constexpr int kNoBossText = 1223, kBossComingText = 1224, kBossShownText = 1225;
constexpr int kBossSoonText = 1261;
constexpr size_t kBossNameField = 51;
constexpr uint32_t kHuntRuleColour = 0x9BCD9B, kHuntTextColour = 0xCDFFCD;
constexpr size_t kHuntHead = 4, kHuntTextMost = 5000;

// One part of a name: letters, digits, '_', '@', '.', '-' and whole double-byte characters.
bool IsPlainPart(std::string_view part) {
    return IsIllustrationName(part.data(), part.size(), kSoundNameField);
}

// A name of its own folder: plain parts, '\' only between two of them, at most 24 bytes.
bool IsServerSoundName(const std::string& name) {
    // The size is tested for the whole name, as IsPlainPart sees one part at a time and could not
    // notice several short parts adding up to more than 24 bytes.
    if (name.empty() || name.size() > kSoundNameField)
        return false;
    std::string_view rest(name);
    // For "effect\boom.wav" the first round checks "effect" and drops seven bytes, the second
    // finds no '\', checks "boom.wav" and accepts. A leading, trailing or doubled '\' hands
    // IsPlainPart an empty part.
    for (;;) {
        const size_t cut = rest.find('\\');
        // Without a '\' cut is npos and substr takes all that is left, so the last part is checked
        // too before the loop can return true.
        if (!IsPlainPart(rest.substr(0, cut)))
            return false;
        if (cut == std::string_view::npos)
            return true;
        rest.remove_prefix(cut + 1);
    }
}

// A refused name is said once a run, so that a server repeating it cannot flood the log.
bool AcceptSoundName(const std::string& name) {
    if (IsServerSoundName(name))
        return true;
    // One flag serves tunes and waves together: after a refused tune, a refused wave is dropped
    // without a log line.
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "a sound name from the server was refused\n");
    }
    return false;
}

void PrintBoth(const std::string& line, uint32_t colour) {
    ShowChatWindow();
    PrintChatLineTwice(line, colour, 0, 0);
}

} // namespace

// The packet names a tune without folder or extension: "01" becomes bgm\01.mp3. With music
// switched off the handler leaves before reading the name, so neither the stream nor the one-shot
// flag changes.
void OnPlayBgm(CGameMode& mode, const PacketIn& packet) {
    if (!g_session.isBgmOn)
        return;
    const std::string name = packet.Text(2, kSoundNameField);
    if (!AcceptSoundName(name))
        return;
    PlayStream(("bgm\\" + name + ".mp3").c_str(), 1);
    mode.m_isOneShotBgmPlaying = 1;
}

// The name fills bytes 2 to 25, the act is byte 26, the period starts at 27 and the actor id at
// 31.
void OnSound(CGameMode& mode, const PacketIn& packet) {
    const std::string name = packet.Text(2, kSoundNameField);
    const int act = packet.U8(26);
    // Stopping comes before the name check because the name is merely compared with stored entries
    // and reaches no file. One entry goes per packet, so a wave started twice needs two stops. The
    // break is needed as erase invalidates the iterator.
    if (act == kStopRepeating) {
        auto& sounds = mode.m_loopSounds;
        for (auto it = sounds.begin(); it != sounds.end(); ++it) {
            if (it->wave == name) {
                sounds.erase(it);
                break;
            }
        }
        return;
    }
    // An unknown act is dropped before AcceptSoundName runs, so it does not use up the single log
    // line.
    if ((act != kPlayOnce && act != kStartRepeating) || !AcceptSoundName(name))
        return;
    const int period = int32_t(packet.U32(27));
    const int actorId = int32_t(packet.U32(31));
    if (act == kPlayOnce) {
        float dx = 0, dz = 0;
        // The offset is player minus actor, on x and z alone. If the world, the player or the
        // actor is absent both stay 0 and the wave still plays, without an offset.
        const CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr;
        const CGameActor* actor =
            mode.m_world ? mode.m_world->GetActor(uint32_t(actorId)) : nullptr;
        if (player && actor) {
            dx = player->m_pos.x - actor->m_pos.x;
            dz = player->m_pos.z - actor->m_pos.z;
        }
        PlayWave(name.c_str(), dx, 0, dz, kSoundFar, kSoundNear, 1.0f);
        return;
    }
    // At the limit the sound is not even played once: the return comes before both the list entry
    // and PlayWave.
    if (mode.m_loopSounds.size() >= CGameMode::kMostLoopSounds) {
        std::fprintf(stderr, "repeating sounds full: %s dropped\n", name.c_str());
        return;
    }
    // The first playing happens right below, so the stored time lies one period ahead: at clock
    // 10000 with period 3000 it is 13000.
    mode.m_loopSounds.push_back(
        {name, actorId, period, platform::timeGetTime() + uint32_t(period)});
    PlayWave(name.c_str(), 0, 0, 0, kSoundFar, kSoundNear, 1.0f);
}

// The id is read as a number and printed again, so the path can hold nothing but digits between
// folder and extension: 501 gives book\501.txt.
void OnOpenBook(CGameMode&, const PacketIn& packet) {
    const std::string id = std::to_string(packet.U32(2));
    std::string path = "book\\" + id + ".txt";
    // The language folder is put in front just for this service, and when no language is current
    // the plain path stays.
    if (g_serviceType == kBookFolderService)
        if (CLanguage* language = LangCurrent())
            path = language->GetLanguageFolder() + path;
    // The file is opened to learn whether the book exists and closed again unread; the window gets
    // the id, not the path. A missing book ends in a red chat line and no window.
    CFile file;
    if (!file.Open(path.c_str(), CFile::kModeRead)) {
        ShowChatWindow();
        PrintChatLine(CodePageLiteral("책이 없습니다", 949), kRed);
        return;
    }
    file.Close();
    // The message carries a pointer into the local id string, which dies when this handler
    // returns.
    if (UIWindow* book = g_windowMgr.MakeWindow(kBookWnd))
        book->SendMsg(nullptr, kBookWndOpen, reinterpret_cast<intptr_t>(id.c_str()), kBookWndKind,
                      int32_t(packet.U32(6)), 0);
}

void OnBossInfo(CGameMode& mode, const PacketIn& packet) {
    // The old mark is cleared for every type, so types 0 and 3 and unknown ones leave no mark, and
    // 1 and 2 set a new one. Type 1 moves the mark silently, type 2 also prints the name.
    mode.m_bossMarkX = -1;
    mode.m_bossMarkY = -1;
    const int type = packet.U8(2);
    const std::string name = packet.Text(19, kBossNameField);
    switch (type) {
    case 0:
        PrintBoth(GetMsgStr(kNoBossText), kWhite);
        break;
    case 1:
    case 2:
        mode.m_bossMarkX = int32_t(packet.U32(3));
        mode.m_bossMarkY = int32_t(packet.U32(7));
        if (type == 2)
            PrintBoth(FormatMsg(kBossShownText, {name}), kWhite);
        break;
    case 3: {
        const int hours = packet.U16(11), minutes = packet.U16(13);
        // Exactly 0 hours and 1 minute gets the text without numbers; 0 hours and 0 minutes still
        // goes to the text with both values.
        PrintBoth(hours == 0 && minutes == 1 ? FormatMsg(kBossSoonText, {name})
                                             : FormatMsg(kBossComingText, {name, hours, minutes}),
                  kWhite);
        break;
    }
    default:
        break;
    }
}

void OnHuntingList(CGameMode&, const PacketIn& packet) {
    const int said = int16_t(packet.U16(2));
    // The stated length counts the four head bytes and is held between the head and the real
    // packet: 104 in a packet of 104 leaves 100 bytes of text. A stated length of 4 or less,
    // negative ones included, leaves none, and one beyond the packet falls back to the packet's
    // own length.
    const size_t length = said > int(kHuntHead) && size_t(said) <= packet.Length()
                              ? size_t(said)
                              : (said > int(kHuntHead) ? packet.Length() : kHuntHead);
    // The test is needed again because a packet shorter than the head would make the unsigned
    // subtraction wrap to a huge size.
    const size_t size = length > kHuntHead ? length - kHuntHead : 0;
    PrintChatLine("=========== HUNTING LIST =============", kHuntRuleColour);
    PrintChatLine(packet.Text(kHuntHead, size < kHuntTextMost ? size : kHuntTextMost),
                  kHuntTextColour);
    PrintChatLine("========================================", kHuntRuleColour);
}

namespace {

constexpr int kPremiumText = 1271, kMonthlyPlanText = 1124, kMeteredPlanText = 1125;
constexpr int kPlanTextService = 15, kMeteredOnlyService = 12, kChatCopyService = 0;
constexpr uint32_t kPremiumColour = 0x62B0FF;

// The plan texts carry number directives the packet has no values for: each "%d" shows "?",
// "%%" a percent sign, and any other directive stands as it is.
std::string WithoutValues(const char* text) {
    std::string out;
    // Null counts as empty text. "%d%%" comes out as "?%". Looking at p[1] stays within the
    // string: after a last '%' it is the closing zero, which matches neither directive, so the
    // sign is copied.
    for (const char* p = text ? text : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            out += '?';
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace

void OnPremiumNotice(CGameMode& mode, const PacketIn& packet) {
    const int expBonus = int32_t(packet.U32(2));
    // The text with the three values is made first and stands unless a service rule below replaces
    // it. Service 15 does so for a bonus of exactly -50 or -100, service 12 for any bonus.
    std::string text =
        FormatMsg(kPremiumText, {expBonus, int32_t(packet.U32(6)), int32_t(packet.U32(10))});
    if (g_serviceType == kPlanTextService && expBonus == -50)
        text = WithoutValues(GetMsgStr(kMonthlyPlanText));
    else if (g_serviceType == kPlanTextService && expBonus == -100)
        text = WithoutValues(GetMsgStr(kMeteredPlanText));
    else if (g_serviceType == kMeteredOnlyService)
        text = WithoutValues(GetMsgStr(kMeteredPlanText));
    // The balloon is touched before the test for an empty text, so this happens even when nothing
    // is announced.
    mode.TouchAnnounceBalloon();
    if (text.empty())
        return;
    mode.ShowTextAnnouncement(text, kPremiumColour);
    if (g_serviceType == kChatCopyService)
        PrintChatLine(text, kPremiumColour);
}
