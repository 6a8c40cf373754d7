/*
 * Holds one fixed table that ties each DataScript value to the script function's name and its
 * argument letters, and looks rows up by using the enum value as the index. Nothing searches the
 * table, so a row in the wrong place would silently give a caller another function's name and
 * arguments. Two compile-time checks guard against that: one compares the number of rows with the
 * enum, the other compares each row's id with its position.
 */
#include "app/data_script_functions.h"

#include <iterator>

namespace {

using D = DataScript;

// To add a function, put its enumerator before Count in DataScript and its row at the same place
// here; either one without the other stops the build. The argument letters stand in the order in
// which the values are passed, one letter for each: "ddsdd" for ChangeUserHotKey means five
// values, the third of another kind than the rest. Neither the name nor the letters are checked by
// the compiler, so a misspelt name still builds.
constexpr DataScriptFunction kFunctions[] = {
    {D::GetTableSizeForC, "GetTableSizeForC", "s"},
    {D::getHelpMsg, "getHelpMsg", "d"},
    {D::GetTimeLimitInfo, "GetTimeLimitInfo", "d"},
    {D::IsOpenedEmitterInfoFiles, "IsOpenedEmitterInfoFiles", "s"},
    {D::ReadEmitterInfoz, "ReadEmitterInfoz", "s"},
    {D::queryChapter, "queryChapter", "ddd"},
    {D::queryEpisode, "queryEpisode", "dd"},
    {D::queryQuest, "queryQuest", "dddd"},
    {D::queryQuestID, "queryQuestID", "sd"},
    {D::GetWindowInfo, "GetWindowInfo", "d"},
    {D::GetBeHaviorOfWindow, "GetBeHaviorOfWindow", "d"},
    {D::ResetTheHotKey, "ResetTheHotKey", "dddd"},
    {D::GetBehaviorOfHotKey, "GetBehaviorOfHotKey", "dd"},
    {D::GetHotKey, "GetHotKey", "dd"},
    {D::GetUserHotKeyInfo, "GetUserHotKeyInfo", "dd"},
    {D::GetOriginalHotKeyInfo, "GetOriginalHotKeyInfo", "dd"},
    {D::GetOriginalHotKeyListSize, "GetOriginalHotKeyListSize", "d"},
    {D::GetKeyDes, "GetKeyDes", "dd"},
    {D::ChangeUserHotKey, "ChangeUserHotKey", "ddsdd"},
    {D::SaveUserHotKeys, "SaveUserHotKeys", "s"},
    {D::GetEmotionAction, "GetEmotionAction", "d"},
    {D::GetEmotionActionByWndIdx, "GetEmotionActionByWndIdx", "d"},
    {D::GetEmotionMsg, "GetEmotionMsg", "d"},
    {D::GetEmotionOrderListSize, "GetEmotionOrderListSize", ""},
    {D::ReqEmotionByIndex, "ReqEmotionByIndex", "d"},
    {D::ReqEmotionByMsgStr, "ReqEmotionByMsgStr", "s"},
    {D::ReqJobName, "ReqJobName", "d"},
    {D::GetPetAccActName, "GetPetAccActName", "d"},
    {D::GetPetIllustName, "GetPetIllustName", "d"},
    {D::IsPetAccessory, "IsPetAccessory", "d"},
    {D::ReqAccName, "ReqAccName", "d"},
    {D::ReqRobSprName, "ReqRobSprName", "d"},
    {D::GetSkillName, "GetSkillName", "d"},
    {D::GetSkillIdName, "GetSkillIdName", "d"},
    {D::GetSkillDescript, "GetSkillDescript", "ddd"},
    {D::GetInheritJob, "GetInheritJob", "d"},
    {D::InitSkillTreeView, "InitSkillTreeView", "dd"},
    {D::IsLevelUseSkill, "IsLevelUseSkill", "d"},
    {D::GetLevelUseSpAmount, "GetLevelUseSpAmount", "dd"},
    {D::GetSkillAttackRange, "GetSkillAttackRange", "ddd"},
    {D::GetEFSTImgFileName, "GetEFSTImgFileName", "dd"},
    {D::GetStateIconDescript, "GetStateIconDescript", "dd"},
    {D::SetCmdOnOffList, "SetCmdOnOffList", ""},
    {D::l_GetOptionValue, "l_GetOptionValue", "s"},
    {D::SaveToFileCmdOnOffValueEx, "SaveToFileCmdOnOffValueEx", "d"},
    {D::l_GetCmdHelpMsg, "l_GetCmdHelpMsg", "sd"},
    {D::DrawOnTop, "DrawOnTop", "ddddd"},
    {D::GetBodySprEditInfo, "GetBodySprEditInfo", "ddd"},
    {D::GetHeadSprEditInfo, "GetHeadSprEditInfo", "ddd"},
    {D::GetBodyOow, "GetBodyOow", "ddd"},
    {D::GetHeadOow, "GetHeadOow", "ddd"},
    {D::GetNpcLocationRadius, "GetNpcLocationRadius", "d"},
    {D::HaveSkillEffectInfo, "HaveSkillEffectInfo", "d"},
    {D::IsOnTarget, "IsOnTarget", "d"},
    {D::GetBeginEffectID, "GetBeginEffectID", "d"},
    {D::GetBeginMotionType, "GetBeginMotionType", "d"},
    {D::GetEffectID, "GetEffectID", "dd"},
    {D::GetEffectNum, "GetEffectNum", "d"},
    {D::GetGroundEffectID, "GetGroundEffectID", "dd"},
    {D::GetGroundEffectNum, "GetGroundEffectNum", "d"},
    {D::GetTargetEffectID, "GetTargetEffectID", "dd"},
    {D::GetTargetEffectNum, "GetTargetEffectNum", "d"},
    {D::GetEffectWaveFileName, "GetEffectWaveFileName", "d"},
    {D::GetTargetEffectWaveFileName, "GetTargetEffectWaveFileName", "d"},
    {D::ReadRarivMoveMapServiceInfo, "ReadRarivMoveMapServiceInfo", ""},
    {D::ReadRarivMiniMapPosInfo, "ReadRarivMiniMapPosInfo", ""},
    {D::ReadEntryQueueList, "ReadEntryQueueList", ""},
    {D::queryNavi_MapInfo, "queryNavi_MapInfo", "d"},
    {D::queryNavi_NpcInfo, "queryNavi_NpcInfo", "d"},
    {D::queryNavi_MobInfo, "queryNavi_MobInfo", "d"},
    {D::queryNavi_LinkInfo, "queryNavi_LinkInfo", "d"},
    {D::queryNavi_Distance_Map, "queryNavi_Distance_Map", "d"},
    {D::queryNavi_Distance_Link, "queryNavi_Distance_Link", "dd"},
    {D::queryNavi_Distance_Pass, "queryNavi_Distance_Pass", "ddd"},
    {D::queryNavi_NpcDistance_Map, "queryNavi_NpcDistance_Map", "d"},
    {D::queryNavi_NpcDistance_Link, "queryNavi_NpcDistance_Link", "dd"},
    {D::queryNavi_NpcDistance_Pass, "queryNavi_NpcDistance_Pass", "ddd"},
    {D::queryNavi_Scroll, "queryNavi_Scroll", "d"},
    {D::queryNavi_Scroll_Pass, "queryNavi_Scroll_Pass", "dd"},
};
// Count comes last in an enum numbered from 0, so its value is the number of functions. This
// catches a missing or surplus row, but not two rows that changed places.
static_assert(std::size(kFunctions) == size_t(DataScript::Count), "a row for every function");

// Run by the static_assert below, at compile time only.
constexpr bool InOrder() {
    // If queryQuest (7) and queryQuestID (8) were swapped, row 7 would hold id 8 and the result
    // would be false.
    for (size_t i = 0; i < std::size(kFunctions); ++i)
        if (kFunctions[i].id != DataScript(i))
            return false;
    return true;
}
static_assert(InOrder(), "the rows in the order of DataScript");

} // namespace

const DataScriptFunction& DataScriptRow(DataScript function) {
    // The cast is to an unsigned type, so a negative value becomes a very large index and the
    // single upper comparison below covers both ends.
    const size_t i = size_t(function);
    // A value out of range, Count included, gets row 0, GetTableSizeForC. The reference is
    // therefore valid for any argument, and it stays valid because the table is static.
    return kFunctions[i < std::size(kFunctions) ? i : 0];
}
