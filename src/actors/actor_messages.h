/*
 * Gives the numbers that tell an actor what another object asks of it, and the struct that carries
 * one such request with its sender and four words. A number can travel in two places: as the
 * message itself, or inside a queued hit, where ActorHitInfo::message names how the hit lands.
 * OnSkillOnActor uses both, queueing with AM_QUEUE_HIT a record that holds AM_SKILL_HIT.
 */
#pragma once
// The numbers of the actor messages (CGameActor::SendMsg). The effect-capable objects' own
// numbers are in able_to_make_effect.h.

enum {
    // Every value is written out, gaps included, so adding or moving a line changes no other
    // number.
    AM_MOVE = 0,
    AM_ENTER_STAND = 3,
    AM_ENTER_NEW = 4,
    AM_ENTER_MOVING = 5,
    AM_ENTER_NEW_MOVING = 6,
    AM_CHAT_BALLOON = 7,
    AM_ATTACK = 11,
    AM_DIE = 12,
    AM_SLIDE_TO_CELL = 19,
    AM_EFFECT_7 = 20,
    AM_EMOTION = 21,
    AM_HIT = 26,
    AM_QUEUE_HIT = 27,
    AM_DEAD = 28,
    AM_CHATROOM_TITLE = 32,
    AM_CHATROOM_TITLE_OFF = 33,
    AM_EFFECT_68 = 36,
    AM_SKILL_ON_ACTOR = 37,
    AM_SKILL_ON_CELL = 38,
    AM_HIT_STILL = 39,
    AM_STATUS_OPTIONS = 43,
    AM_ATTACHED_GONE = 48,
    // Sent to attached objects whose owner goes.
    AM_OWNER_GONE = 49,
    AM_CART_ON = 51,
    AM_CART_OFF = 52,
    AM_SHOP_TITLE_OFF = 54,
    AM_SHOP_TITLE = 55,
    AM_EMOTION_MARK_ON = 56,
    AM_EMOTION_MARK_OFF = 57,
    AM_ICE_MARK_ON = 58,
    AM_ICE_MARK_OFF = 59,
    AM_PLACE_AT_CELL = 61,
    AM_ICE_BREAK = 62,
    AM_SMOKE = 63,
    AM_CURSE_MARK_ON = 67,
    AM_CURSE_MARK_OFF = 68,
    AM_SLEEP_MARK_ON = 69,
    AM_SLEEP_MARK_OFF = 70,
    AM_STUN_MARK_ON = 71,
    AM_STUN_MARK_OFF = 72,
    AM_SILENCE_MARK_ON = 73,
    AM_SILENCE_MARK_OFF = 74,
    AM_MSG_MARK_ON = 75,
    AM_MSG_MARK_OFF = 76,
    AM_MSG_MARK2_ON = 78,
    AM_MSG_MARK2_OFF = 79,
    AM_SET_TARGET = 81,
    AM_CAST_BAR = 82,
    AM_CAST_BAR_OFF = 83,
    AM_DAMAGE_NUMBER = 88,
    AM_NO_DAMAGE_MARK = 89,
    AM_MARK12 = 92,
    AM_HIT_YELLOW = 93,
    AM_HIT_ZERO = 94,
    AM_MARK13 = 95,
    AM_SKILL_HIT = 96,
    AM_SKILL_HIT_6 = 97,
    AM_STAND_UP = 98,
    AM_LEAVE = 99,
    AM_COMPANION_ON = 101,
    AM_COMPANION_OFF = 102,
    AM_ICE_MARK_OFF2 = 107,
    AM_ATTACK_POSE = 108,
    AM_STATUS = 110,
    AM_HIT_TOTAL = 111,
    AM_EMOTION_34_OFF = 118,
    AM_ENTER_NEW_MOVING2 = 122,
    AM_ENTER_MOVING2 = 123,
    AM_AURA = 125,
    AM_EFFECT_336 = 126,
    AM_TINT = 127,
    AM_TINT_OFF = 128,
    AM_HIT_TOTAL_MARK = 129,
    AM_QUEUE_HIT_MARK = 130,
    AM_BLUE_MARK = 131,
    AM_HIT_TOTAL_PLAIN = 132,
    AM_QUEUE_HIT_PLAIN = 133,
    AM_CURSOR_MARK_ON = 134,
    AM_CURSOR_MARK_OFF = 135,
    AM_MOUNT_ON = 137,
    AM_CART_OFF2 = 138,
    AM_EFFECT_790_ON = 139,
    AM_EFFECT_790_OFF = 140,
    AM_BUYSHOP_TITLE = 141,
    AM_BUYSHOP_TITLE_OFF = 142,
    AM_DASH = 144,
};

#include <cstdint>

class CGameObject;

// One actor message as its handler gets it: the handlers of the table in actor_messages.cpp
// are CGameActor members `intptr_t OnX(const ActorMsg&)`.
struct ActorMsg {
    // May be null: EnterState sends AM_END_EFFECT without a sender.
    CGameObject* sender = nullptr;
    int message = 0;
    // A word is wide enough for a pointer, so it holds either a number or the address of a record.
    // Nothing here says which, so sender and handler must agree on it by message number.
    intptr_t a = 0;
    intptr_t b = 0;
    intptr_t c = 0;
    intptr_t d = 0;
};
