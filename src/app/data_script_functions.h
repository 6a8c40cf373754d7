#pragma once
// Every function of the data scripts that the program calls, in one table: the callers name
// their row, and the tests run every row against a data folder's scripts.

#include <cstddef>

enum class DataScript : int {
    // "Lua Files\Common"
    GetTableSizeForC,
    getHelpMsg,
    GetTimeLimitInfo,
    IsOpenedEmitterInfoFiles,
    ReadEmitterInfoz,
    queryChapter,
    queryEpisode,
    queryQuest,
    queryQuestID,
    // "Lua Files\wndInfo"
    GetWindowInfo,
    GetBeHaviorOfWindow,
    // "Lua Files\HotKey"
    ResetTheHotKey,
    GetBehaviorOfHotKey,
    GetHotKey,
    GetUserHotKeyInfo,
    GetOriginalHotKeyInfo,
    GetOriginalHotKeyListSize,
    GetKeyDes,
    ChangeUserHotKey,
    SaveUserHotKeys,
    // The emotions
    GetEmotionAction,
    GetEmotionActionByWndIdx,
    GetEmotionMsg,
    GetEmotionOrderListSize,
    ReqEmotionByIndex,
    ReqEmotionByMsgStr,
    // Names of jobs, pets, accessories and robes
    ReqJobName,
    GetPetAccActName,
    GetPetIllustName,
    IsPetAccessory,
    ReqAccName,
    ReqRobSprName,
    // Skills
    GetSkillName,
    GetSkillIdName,
    GetSkillDescript,
    GetInheritJob,
    InitSkillTreeView,
    IsLevelUseSkill,
    GetLevelUseSpAmount,
    GetSkillAttackRange,
    // Status icons
    GetEFSTImgFileName,
    GetStateIconDescript,
    // Options and chat commands
    SetCmdOnOffList,
    l_GetOptionValue,
    SaveToFileCmdOnOffValueEx,
    l_GetCmdHelpMsg,
    // The layered drawing of players
    DrawOnTop,
    GetBodySprEditInfo,
    GetHeadSprEditInfo,
    GetBodyOow,
    GetHeadOow,
    GetNpcLocationRadius,
    // Skill effects
    HaveSkillEffectInfo,
    IsOnTarget,
    GetBeginEffectID,
    GetBeginMotionType,
    GetEffectID,
    GetEffectNum,
    GetGroundEffectID,
    GetGroundEffectNum,
    GetTargetEffectID,
    GetTargetEffectNum,
    GetEffectWaveFileName,
    GetTargetEffectWaveFileName,
    // The world map's tables, the battleground list and the navigation tables
    ReadRarivMoveMapServiceInfo,
    ReadRarivMiniMapPosInfo,
    ReadEntryQueueList,
    queryNavi_MapInfo,
    queryNavi_NpcInfo,
    queryNavi_MobInfo,
    queryNavi_LinkInfo,
    queryNavi_Distance_Map,
    queryNavi_Distance_Link,
    queryNavi_Distance_Pass,
    queryNavi_NpcDistance_Map,
    queryNavi_NpcDistance_Link,
    queryNavi_NpcDistance_Pass,
    queryNavi_Scroll,
    queryNavi_Scroll_Pass,
    Count
};

struct DataScriptFunction {
    DataScript id;
    const char* name;
    // What the program passes, in the letters of LuaCall's signature before '>'.
    const char* arguments;
};

// The row of a function; the rows are in the order of DataScript.
const DataScriptFunction& DataScriptRow(DataScript function);
inline const char* DataScriptName(DataScript function) {
    return DataScriptRow(function).name;
}
