#pragma once

#include <string>

struct lua_State;

// What the C functions registered for the scripts ask of other subsystems (the message-string
// table, the chat windows, the current mode, the game mode's chat commands, the skill lists)
// and the registration of their own script functions. The program installs nothing here and
// gets the least bodies of lua_host_seams.cpp; tests install a fake.
class CLuaHostSeams {
public:
    virtual ~CLuaHostSeams() = default;

    // The message-string text of an id (0 and above).
    virtual std::string GetMsgString(int id);
    // Entries of the "On" (onList) or the "Off" sub-chat-window list.
    virtual int SubChatWndCount(bool onList);
    // Adds an entry with every option cleared; false when nothing was added.
    virtual bool AddSubChatWnd(bool onList, int key, const std::string& name, int a, int b, int c,
                               int d);
    // False when the entry does not exist.
    virtual bool SetSubChatWndOption(bool onList, int key, int index, bool value);
    // Mode message 31 to the current mode.
    virtual void RequestEmotion(int emotion);
    // A random number from low to high, both included.
    virtual int Random(int low, int high);
    // False when the chat command is unknown.
    virtual bool GetCmdSwitch(const char* name, int& value);
    virtual void SetCmdSwitch(const char* name, int value);
    virtual void AddSkill(int list, int skillId, const char* name, int column, int row, int value);
    // False when the skill is in none of the skill lists.
    virtual bool AddSkillRequirement(int skillId, int requiredId, int requiredLevel);
    // "SetEffectInfo", "AddItmeTokafraServiceMapList", "AddItmeToExceptionMiniMapPosList" and
    // "AddEntryQueue", in this order.
    virtual void RegisterSubsystemFunctions(lua_State* L);
};

// The effect layer's SetEffectInfo, installed at start-up; without it the scripts still find
// the name, and the call does nothing. Null takes it away again.
using LuaHostFunction = int (*)(lua_State*);
void SetEffectInfoFunction(LuaHostFunction function);
// The world map's two route functions, registered by their owner where the others are; without
// it the scripts still find the names, and the calls do nothing. Null takes it away again.
using LuaRegistrar = void (*)(lua_State*);
void SetWorldMapLuaRegistrar(LuaRegistrar registrar);
// The game mode's chat-command switches, installed at start-up; without them every command is
// unknown to the scripts. Nulls take them away again.
using CmdSwitchGetter = bool (*)(const char* name, int& value);
using CmdSwitchSetter = void (*)(const char* name, int value);
void SetCmdSwitchFunctions(CmdSwitchGetter get, CmdSwitchSetter set);

CLuaHostSeams& LuaHostSeams();
// Replaces the seams (tests); null restores the program's own.
void SetLuaHostSeams(CLuaHostSeams* seams);
