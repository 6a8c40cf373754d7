#pragma once
// The session is data. When a list or a value it keeps has changed, or it has a chat line or a
// box to show, it says so here; the window manager and the game mode listen, installed at
// start-up. The session also asks the game a few questions about the map and its actors. With
// no listener installed an event does nothing and a question gets its empty answer.

#include <cstdint>
#include <functional>
#include <string>

class CGameActor;
class CGameSession;

// The lists the windows show one by one; each window refreshes its own.
enum class SessionList {
    kCart,
    kStorage,
    kExchange,
    kShopMake,
    kBuyingStoreMake,
    kMerchantSel, // with its kind 0 to 2
    kPartyRecruit,
    kSkills,
    // Skill windows
    kHomunSkills,
    kMerceSkills,
    kSkillTree, // the tree lists were built again
    // Quest windows
    kQuests, // the player's quest list changed
    // Parties and the battleground queue
    kMessenger, // the party or friend list
};

// The companions' information frames the session has laid out again when their values change.
enum class SessionFrame {
    kHomunInfo,
    kMerceInfo,
};

// The skin of the program's own pictures.
inline constexpr char kBasicSkinName[] = "<Basic Skin>";

// Option values the window manager keeps: written to and read from the option file.
struct WindowOptions {
    bool canSetChatMode = true;
    std::string skinName = kBasicSkinName;
};

struct SessionEvents {
    // ---- the window manager's
    // A list shown by one window changed.
    std::function<void(SessionList list, int kind)> listChanged;
    // The inventory changed: every item window refreshes.
    std::function<void()> itemsChanged;
    // An item was worn: the item display shows the change.
    std::function<void()> itemEquipped;
    // Equipment or status changed: the player information windows draw again.
    std::function<void()> playerInfoChanged;
    std::function<void()> guildChanged;
    // A line for the chat window in a colour (0xRRGGBB) and channel.
    std::function<void(const char* text, uint32_t color, int channel)> chatLine;
    // A box with one OK button.
    std::function<void(const char* text, const char* caption)> errorBox;
    // The options were read from the file; and what the windows hold when they are written.
    std::function<void(const WindowOptions& options)> optionsLoaded;
    std::function<WindowOptions()> windowOptions;
    // Texts run right to left.
    std::function<bool()> isRightToLeft;
    // A frame window is laid out again and drawn anew; only while the game mode runs.
    std::function<void(SessionFrame frame)> frameRelayout;
    // The player's HP or SP changed; overMax when a value stands above its maximum.
    std::function<void(bool overMax)> hpSpChanged;
    // A quest was added to the player's list.
    std::function<void()> questInfoChanged;

    // ---- the game mode's
    // A shortcut slot changed: the server is told.
    std::function<void(int slot)> shortcutChanged;
    // The chat line asked to raise a stat (0 to 5) by an amount.
    std::function<void(int stat, uint8_t amount)> statRaiseTyped;
    // A whisper to a name with the text given.
    std::function<void(const char* name, const std::string& text)> whisper;
    // The game mode's name of a character; empty while it cannot tell.
    std::function<std::string(int charId)> charNameOf;
    // The actor of a server id on the current map; null when there is none.
    std::function<CGameActor*(uint32_t id)> findActor;
    // The kept id of an actor of the current map; false without the actor.
    std::function<bool(int actorId, int* keptId)> actorKeptId;
    // The own character's guild id; 0 without a world or player.
    std::function<int()> ownGuildId;
    // The current world's two attack flags (0 without a world); raising sets the flags asked.
    std::function<int(int which)> mapAttackFlag;
    std::function<void(bool first, bool second)> raiseMapAttackFlags;
    // A sprite job of an actor.
    std::function<int(const CGameActor* actor)> actorSpriteJob;
    // The effects of a skill reaching its target, or the ground: the game mode starts them.
    std::function<bool(CGameSession& session, int id, CGameActor* caster, CGameActor* target)>
        launchScriptSkillEffect;
    std::function<bool(CGameSession& session, int id, const float* position)>
        launchScriptGroundEffect;
    std::function<void(CGameSession& session, int id, int hitCount, CGameActor* caster,
                       CGameActor* target)>
        launchSkillEffect;

    // ---- the replay's
    // A recording is being played back; and whether it plays the storage lists too.
    std::function<bool()> isReplayPlayback;
    std::function<bool()> replayPlaysStorage;
};

SessionEvents& GetSessionEvents();
// Takes every listener away (tests call it between cases).
void ResetSessionEvents();

// What the session calls: each does nothing, or answers empty, without its listener.
namespace session_events {
void ListChanged(SessionList list, int kind = 0);
void ItemsChanged();
void ItemEquipped();
void PlayerInfoChanged();
void GuildChanged();
void ChatLine(const char* text, uint32_t color, int channel);
void ErrorBox(const char* text, const char* caption);
void OptionsLoaded(const WindowOptions& options);
WindowOptions CurrentWindowOptions();
bool IsRightToLeft();
void RelayoutFrame(SessionFrame frame);
void HpSpChanged(bool overMax);
void QuestInfoChanged();
void ShortcutChanged(int slot);
void StatRaiseTyped(int stat, uint8_t amount);
void Whisper(const char* name, const std::string& text);
std::string CharNameOf(int charId);
CGameActor* FindActor(uint32_t id);
bool ActorKeptId(int actorId, int* keptId);
int OwnGuildId();
int MapAttackFlag(int which);
void RaiseMapAttackFlags(bool first, bool second);
int ActorSpriteJob(const CGameActor* actor);
bool LaunchScriptSkillEffect(CGameSession& session, int id, CGameActor* caster, CGameActor* target);
bool LaunchScriptGroundEffect(CGameSession& session, int id, const float* position);
void LaunchSkillEffect(CGameSession& session, int id, int hitCount, CGameActor* caster,
                       CGameActor* target);
bool IsReplayPlayback();
bool ReplayPlaysStorage();
} // namespace session_events
