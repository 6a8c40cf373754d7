/*
 * Passes the session's notices and questions to whatever listeners are installed in one shared
 * SessionEvents record. Listeners are set through GetSessionEvents, and each function in
 * session_events then calls its own field through Tell or Ask. Calls run directly, so a listener
 * has finished before the session goes on.
 */
#include "session/session_events.h"

namespace {

SessionEvents g_events;

// An empty std::function throws when called, so the test is what lets the session run without
// listeners. Forwarding hands a CGameSession& on as a reference, not as a copy.
template <typename F, typename... A> void Tell(const F& f, A&&... args) {
    if (f)
        f(std::forward<A>(args)...);
}

// R is deduced from none, so the fallback's type is also the return type: a plain nullptr would
// not give CGameActor*, hence the cast in FindActor.
template <typename R, typename F, typename... A> R Ask(const F& f, R none, A&&... args) {
    return f ? f(std::forward<A>(args)...) : none;
}

} // namespace

SessionEvents& GetSessionEvents() {
    return g_events;
}

void ResetSessionEvents() {
    // Assigns over the same object, so a reference taken earlier from GetSessionEvents stays valid
    // and sees the emptied fields.
    g_events = SessionEvents{};
}

namespace session_events {

void ListChanged(SessionList list, int kind) {
    Tell(g_events.listChanged, list, kind);
}
void ItemsChanged() {
    Tell(g_events.itemsChanged);
}
void ItemEquipped() {
    Tell(g_events.itemEquipped);
}
void PlayerInfoChanged() {
    Tell(g_events.playerInfoChanged);
}
void GuildChanged() {
    Tell(g_events.guildChanged);
}
void ChatLine(const char* text, uint32_t color, int channel) {
    Tell(g_events.chatLine, text, color, channel);
}
void ErrorBox(const char* text, const char* caption) {
    Tell(g_events.errorBox, text, caption);
}
void OptionsLoaded(const WindowOptions& options) {
    Tell(g_events.optionsLoaded, options);
}
WindowOptions CurrentWindowOptions() {
    // Without a listener the defaults of WindowOptions come back: chat mode allowed and the basic
    // skin.
    return Ask(g_events.windowOptions, WindowOptions{});
}
bool IsRightToLeft() {
    return Ask(g_events.isRightToLeft, false);
}
void RelayoutFrame(SessionFrame frame) {
    Tell(g_events.frameRelayout, frame);
}
void HpSpChanged(bool overMax) {
    Tell(g_events.hpSpChanged, overMax);
}
void QuestInfoChanged() {
    Tell(g_events.questInfoChanged);
}
void ShortcutChanged(int slot) {
    Tell(g_events.shortcutChanged, slot);
}
void StatRaiseTyped(int stat, uint8_t amount) {
    Tell(g_events.statRaiseTyped, stat, amount);
}
void Whisper(const char* name, const std::string& text) {
    Tell(g_events.whisper, name, text);
}
std::string CharNameOf(int charId) {
    return Ask(g_events.charNameOf, std::string(), charId);
}
CGameActor* FindActor(uint32_t id) {
    return Ask(g_events.findActor, static_cast<CGameActor*>(nullptr), id);
}
bool ActorKeptId(int actorId, int* keptId) {
    // With no listener *keptId is left as it was, so read it only after true.
    return Ask(g_events.actorKeptId, false, actorId, keptId);
}
int OwnGuildId() {
    return Ask(g_events.ownGuildId, 0);
}
int MapAttackFlag(int which) {
    return Ask(g_events.mapAttackFlag, 0, which);
}
void RaiseMapAttackFlags(bool first, bool second) {
    Tell(g_events.raiseMapAttackFlags, first, second);
}
int ActorSpriteJob(const CGameActor* actor) {
    return Ask(g_events.actorSpriteJob, 0, actor);
}
bool LaunchScriptSkillEffect(CGameSession& session, int id, CGameActor* caster,
                             CGameActor* target) {
    // False can come from the listener or from there being none; the caller cannot tell which.
    return Ask(g_events.launchScriptSkillEffect, false, session, id, caster, target);
}
bool LaunchScriptGroundEffect(CGameSession& session, int id, const float* position) {
    return Ask(g_events.launchScriptGroundEffect, false, session, id, position);
}
void LaunchSkillEffect(CGameSession& session, int id, int hitCount, CGameActor* caster,
                       CGameActor* target) {
    Tell(g_events.launchSkillEffect, session, id, hitCount, caster, target);
}

bool IsReplayPlayback() {
    return Ask(g_events.isReplayPlayback, false);
}
bool ReplayPlaysStorage() {
    return Ask(g_events.replayPlaysStorage, false);
}

} // namespace session_events
