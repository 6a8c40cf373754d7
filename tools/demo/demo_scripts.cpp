// The demo's data scripts: every function the client calls in them, answered with the demo's own
// values: the names of its jobs and skills, its skill tree, its hot keys, its maps for the
// navigation, its one battleground.

#include "demo_data_parts.h"

#include "support/archive_writer.h"

namespace {

struct DemoScript {
    const char* name; // below "data\LuaFiles514\"
    const char* text;
};

// The three key lists: the shortcut slots (behaviours 0 to 35), the windows and game actions
// (behaviours 100 and up) and the chat macros (200 and up), each entry a key, a modifier and the
// action text the hot-key window shows. Keys the player sets are kept in the user key file,
// every text in it a quoted string (%q): the file is read back as data, never as code.
constexpr char kHotKeys[] = R"(ALT, CTRL, SHIFT = 18, 17, 16
HotKeyBase = { 0, 100, 200 }
HotKeyListSize = { 36, 43, 10 }
OriginalHotKeys = { {}, {}, {} }
UserHotKeys = { {}, {}, {} }

for slot = 0, 35 do
  local key = 0
  if slot < 9 then key = 112 + slot end
  OriginalHotKeys[1][slot] = { key, 0, "Shortcut " .. (math.floor(slot / 9) + 1) .. "-" .. (slot % 9 + 1) }
end

local function Window(behaviour, key, modifier, action)
  OriginalHotKeys[2][behaviour - 100] = { key, modifier, action }
end
Window(100, string.byte("V"), ALT, "Basic information")
Window(101, string.byte("Q"), ALT, "Equipment")
Window(102, string.byte("S"), ALT, "Skills")
Window(103, string.byte("U"), ALT, "Quests")
Window(104, string.byte("Z"), ALT, "Party")
Window(105, string.byte("H"), ALT, "Friends")
Window(106, string.byte("C"), ALT, "Chat room")
Window(107, string.byte("W"), ALT, "Cart")
Window(108, 192, CTRL, "World map")
Window(109, string.byte("E"), ALT, "Inventory")
Window(110, string.byte("G"), ALT, "Guild")
Window(111, string.byte("L"), ALT, "Emotion list")
Window(112, 45, 0, "Sit or stand")
Window(113, 9, CTRL, "Minimap")
Window(114, string.byte("M"), ALT, "Emotions")
Window(115, string.byte("K"), ALT, "Commands")
Window(116, 122, 0, "Hide the windows")
Window(117, 123, 0, "Shortcut bar")
Window(118, 121, ALT, "Chat window")
Window(119, 121, 0, "Chat window size")
Window(120, 0, 0, "Own gauge")
Window(121, 44, 0, "Screenshot")
Window(122, 0, 0, "Memorial dungeon")
Window(123, string.byte("J"), ALT, "Pet")
Window(124, string.byte("R"), ALT, "Homunculus")
Window(125, string.byte("R"), CTRL, "Mercenary")
Window(126, 0, 0, "Homunculus rest")
Window(127, 0, 0, "Mercenary rest")
Window(128, string.byte("I"), ALT, "Friend options")
Window(129, string.byte("P"), ALT, "Party settings")
Window(131, 13, 0, "Chat input line")
Window(132, 192, ALT, "Basic window layout")
Window(135, 36, ALT, "Mark the cell")
Window(142, string.byte("N"), ALT, "Navigation")

for macro = 0, 9 do
  OriginalHotKeys[3][macro] = { 48 + (macro + 1) % 10, ALT, "Chat macro " .. (macro + 1) }
end

KeyNames = { [9] = "Tab", [13] = "Enter", [27] = "Esc", [32] = "Space", [33] = "PgUp",
  [34] = "PgDn", [35] = "End", [36] = "Home", [44] = "PrtSc", [45] = "Insert",
  [46] = "Delete", [144] = "NumLock", [192] = "`" }
ModifierNames = { [9] = "Tab", [16] = "Shift", [17] = "Ctrl", [18] = "Alt" }

function GetKeyDes(key, modifier)
  if key == 0 then return "" end
  local name = KeyNames[key]
  if not name and key >= 112 and key <= 123 then name = "F" .. (key - 111) end
  if not name and ((key >= 48 and key <= 57) or (key >= 65 and key <= 90)) then
    name = string.char(key)
  end
  name = name or ("Key " .. key)
  local shift = ModifierNames[modifier]
  if shift then return shift .. "+" .. name end
  return name
end

function GetOriginalHotKeyInfo(list, index)
  local k = OriginalHotKeys[list] and OriginalHotKeys[list][index]
  if k then return k[1], k[2], GetKeyDes(k[1], k[2]), k[3] end
  return 0, 0, "", ""
end

function GetUserHotKeyInfo(list, index)
  local k = UserHotKeys[list] and UserHotKeys[list][index]
  if k then return k[1], k[2], k[3], k[4] end
  return 0, 0, "", ""
end

-- What a key does now: the player's own binding, else the list's.
function GetHotKey(list, index)
  local k = UserHotKeys[list] and UserHotKeys[list][index]
  if k then return k[1], k[2], k[3], k[4] end
  return GetOriginalHotKeyInfo(list, index)
end

function GetOriginalHotKeyListSize(list)
  return HotKeyListSize[list] or 0
end

function GetBehaviorOfHotKey(key, modifier)
  for list = 1, 3 do
    for index = 0, HotKeyListSize[list] - 1 do
      local k, m, _, action = GetHotKey(list, index)
      if k ~= 0 and k == key and m == modifier and action ~= "" then
        return HotKeyBase[list] + index
      end
    end
  end
  return -1
end

-- The program gives a few behaviours their keys back whatever the player chose.
function ResetTheHotKey(unused, behaviour, key, modifier)
  local list = 1
  if behaviour >= 200 then list = 3 elseif behaviour >= 100 then list = 2 end
  local index = behaviour - HotKeyBase[list]
  local k = OriginalHotKeys[list][index]
  if k then
    k[1], k[2] = key, modifier
    UserHotKeys[list][index] = nil
  end
end

function ChangeUserHotKey(list, index, action, key, modifier)
  if UserHotKeys[list] then
    UserHotKeys[list][index] = { key, modifier, GetKeyDes(key, modifier), action }
  end
end

function SaveUserHotKeys(file)
  local f = io.open(file, "w")
  if not f then return end
  for list = 1, 3 do
    for index, k in pairs(UserHotKeys[list]) do
      f:write(string.format("UserHotKeys[%d][%d] = { %d, %d, %q, %q }\n",
                            list, index, k[1], k[2], k[3], k[4]))
    end
  end
  f:close()
end
)";

// The two skills the demo player has, on the first tab of the novice's tree: id name, name, top
// level, tree column, description and the SP a use takes, as the demo zone takes it.
constexpr char kSkillInfo[] = R"(Skills = {
  [1] = { "NV_BASIC", "Basic Skill", 9, 0,
          "Basic Skill\nMax Lv : 9\nLets you sit, trade, join parties and change jobs.", 0 },
  [142] = { "NV_FIRSTAID", "First Aid", 1, 1,
            "First Aid\nMax Lv : 1\nHeals 5 HP for 3 SP.", 3 },
}
JobInheritTable = { [1] = 0 }
JOB_INHERIT_LIST2 = { [0] = { 0, -1 } }

function GetSkillName(id)
  local skill = Skills[id]
  if skill then return skill[2] end
  return "Skill " .. id
end
function GetSkillIdName(id)
  local skill = Skills[id]
  if skill then return skill[1] end
  return "SKILL_" .. id
end
function GetSkillDescript(job, id, unlearned)
  local skill = Skills[id]
  if skill then return skill[5] end
  return "A skill the demo does not know."
end
function GetInheritJob(job)
  if job == 0 then return 1 end
  return -1
end
function InitSkillTreeView(job, inherits)
  if job ~= 0 then return end
  for id, skill in pairs(Skills) do
    c_AddSkillList(0, id, skill[1], skill[4], skill[3], 1)
  end
end
function IsLevelUseSkill(id)
  return false
end
function GetLevelUseSpAmount(id, level)
  local skill = Skills[id]
  if skill then return skill[6] end
  return 0
end
function GetSkillAttackRange(id, level, learnt)
  return 1, 0
end
)";

// The demo's maps, its guide and monsters (by their jobs, which name their sprites), the portals
// between the maps, the walk from each portal's arrival to the other portal of that map and from
// the meadow's portal's arrival to the guide; no scrolls.
constexpr char kNavigation[] = R"(NaviMaps = { { "Greenfield", "Greenfield", 5001, 40, 40 },
  { "Meadow", "Meadow", 5001, 40, 40 } }
NaviNpcs = { { "Greenfield", 1, 101, 100, "Guide", "", 22, 20 } }
NaviMobs = { { "Greenfield", 1002, 300, 1002, "Slime", "", 20, 20 },
  { "Greenfield", 1003, 300, 1003, "Beetle", "", 20, 20 },
  { "Meadow", 1003, 300, 1003, "Beetle", "", 20, 20 } }
NaviLinks = { { "Greenfield", 1, 200, 0, "Portal", "", 32, 20, "Meadow", 11, 20 },
  { "Meadow", 2, 200, 0, "Portal", "", 8, 20, "Greenfield", 29, 20 } }
-- Blocks of three: the map, its links, and per link the rows walked after taking it.
NaviLinkDistances = { [1] = { "Greenfield", { 1 }, { { { "E", 2, 3 } } } },
  [4] = { "Meadow", { 2 }, { { { "E", 1, 3 } } } } }
NaviNpcDistances = { [1] = { "Greenfield", { 1 }, { { { "Meadow", 2, 7 } } } } }

local function Row(rows, i)
  local row = rows[i]
  if row then return unpack(row) end
end
local function Pass(blocks, l, j, k)
  local block = blocks[l]
  local row = block and block[3][j] and block[3][j][k]
  if row then return unpack(row) end
end
function queryNavi_MapInfo(i) return Row(NaviMaps, i) end
function queryNavi_NpcInfo(i) return Row(NaviNpcs, i) end
function queryNavi_MobInfo(i) return Row(NaviMobs, i) end
function queryNavi_LinkInfo(i) return Row(NaviLinks, i) end
local function BlockMap(blocks, l)
  local block = blocks[l]
  if block then return block[1], #block[2] end
end
local function BlockLink(blocks, l, j)
  local block = blocks[l]
  return block and block[2][j] or 0
end
function queryNavi_Distance_Map(l) return BlockMap(NaviLinkDistances, l) end
function queryNavi_Distance_Link(l, j) return BlockLink(NaviLinkDistances, l, j) end
function queryNavi_Distance_Pass(l, j, k)
  local kind, id, cost = Pass(NaviLinkDistances, l, j, k)
  if kind then return kind, id, cost end
  return "NULL", 0, 0
end
function queryNavi_NpcDistance_Map(h) return BlockMap(NaviNpcDistances, h) end
function queryNavi_NpcDistance_Link(h, j) return BlockLink(NaviNpcDistances, h, j) end
function queryNavi_NpcDistance_Pass(h, j, k)
  local map, id, cost = Pass(NaviNpcDistances, h, j, k)
  if map then return map, id, cost end
  return "", 0, 0
end
function queryNavi_Scroll(i) return "NULL", 0, 0, "NULL", 0, 0 end
function queryNavi_Scroll_Pass(i, k) return 0, 0 end
)";

// The battleground list: one field, for teams of up to five from level 1.
constexpr char kEntryQueue[] = R"(function ReadEntryQueueList()
  AddEntryQueue(1, "demo_field", "Demo Battlefield", 5, 5, 0, 0, 0, 0, 2, 1, 0,
                "100 Zeny", "50 Zeny", "10 Zeny", "Take the other side's flag.",
                "demo_field.bmp")
end
)";

constexpr char kChatLayout[] = R"(local n = 1
while type(_G["ChatSubWnd_" .. n]) == "table" do
  local t = _G["ChatSubWnd_" .. n]
  local key = SetSubChatWndList(t.TabState or "On", t.TabName or "", t.XPos or 0, t.YPos or 0,
                                t.Width or 0, t.Height or 0)
  for option = 1, 20 do
    SetSubChatWndOption(t.TabState or "On", key, option, t["option" .. option] or 0)
  end
  n = n + 1
end
)";

// The emotion list shows the emotions 0 to 9 in their order, each the action of its number, and
// gives each its chat word (the message-string texts of the emotion commands); the typed words
// reach the emotions through the chat commands.
constexpr char kEmotions[] =
    R"(EmotionWords = { [0] = "/!", "/?", "/ho", "/love", "/swt", "/ic", "/an",
  "/ag", "/$", "/..." }
function GetEmotionOrderListSize()
  return #EmotionWords + 1
end
function GetEmotionActionByWndIdx(index)
  if EmotionWords[index] then return index end
  return -1
end
function GetEmotionAction(emotion)
  if EmotionWords[emotion] then return emotion end
  return -1
end
function GetEmotionMsg(index)
  return EmotionWords[index] or ""
end
function ReqEmotionByIndex(index)
  if EmotionWords[index] then c_ReqEmotion(index) end
end
function ReqEmotionByMsgStr(text)
  return -1
end
)";

// The switches the command list shows with their states, in its order: each takes the state the
// options file saved at the last end, or keeps the program's own.
constexpr char kCommandSwitches[] = R"(OptionInfoList = OptionInfoList or {}
CmdOnOffSaved = CmdOnOffSaved or {}
CmdOnOffNames = { "/bgm", "/sound", "/effect", "/snap", "/skillsnap", "/itemsnap", "/miss",
  "/camera", "/aura", "/skillfail", "/notalkmsg", "/notrade", "/window", "/quickspell",
  "/quickspell2", "/loginout", "/shopping" }
function SetCmdOnOffList()
  for _, name in ipairs(CmdOnOffNames) do
    local value = CmdOnOffSaved[name]
    if value == nil then value = c_GetCmdOnOffValue(name) end
    if value >= 0 then c_SetCmdOnOffList(name, value) end
  end
end
function l_GetCmdHelpMsg(command, state)
  return command
end
)";

const DemoScript kScripts[] = {
    {"Lua Files\\HotKey.lua", kHotKeys},
    // Windows keep their own places but the hot-key window, the quick slots, the store search and
    // the basic panel's menu buttons, which the script places (for a 1024 x 768 screen); buttons
    // have no script behaviour. The hot-key window's buttons stay on a 640 x 480 screen too.
    {"Lua Files\\wndInfo.lua", "function GetWindowInfo(id)\n"
                               "  if id == 156 then return 560, 440, 64, 32 end\n"
                               "  if id == 159 then return 77, 34, 900, 0 end\n"
                               "  if id == 181 then return 300, 200, 362, 284 end\n"
                               "  if id == 182 then return 192, 54, 0, 120 end\nend\n"
                               "function GetBeHaviorOfWindow(id)\nend\n"},
    {"Lua Files\\Common.lua", "function GetTableSizeForC(name)\n"
                              "  local t = _G[name]\n"
                              "  if type(t) ~= \"table\" then return 0 end\n"
                              "  return #t\nend\n"
                              "function getHelpMsg(index)\n"
                              "  return HelpMsgStr and HelpMsgStr[index]\nend\n"
                              "function GetTimeLimitInfo(item)\n  return 0, 0\nend\n"
                              "function IsOpenedEmitterInfoFiles(name)\n  return true\nend\n"
                              "function ReadEmitterInfoz(name)\nend\n"
                              "function queryChapter(a, b, c)\nend\n"
                              "function queryEpisode(a, b)\nend\n"
                              "function queryQuest(a, b, c, d)\nend\n"
                              "function queryQuestID(name, id)\nend\n"},
    // The saved chat layout's tables become the chat window's tabs and floating windows again.
    {"Lua Files\\ChatWndInfo\\ChatWndInfo_F.lua", kChatLayout},
    {"Lua Files\\Emotion\\EmotionList_F.lua", kEmotions},
    {"Lua Files\\DataInfo\\PetInfo.lua", "function GetPetAccActName(id)\nend\n"
                                         "function GetPetIllustName(id)\nend\n"
                                         "function IsPetAccessory(id)\n  return false\nend\n"},
    {"Lua Files\\DataInfo\\SpriteRobeName_F.lua", "function ReqRobSprName(id)\nend\n"},
    // The body and the head draw as their actions place them, in the layer order.
    {"Lua Files\\SprEditInfo\\2DLayerDir_F.lua",
     "function DrawOnTop(robe, sex, job, action, frame)\n  return false\nend\n"
     "function GetBodySprEditInfo(job, action, frame)\n  return 0, 0\nend\n"
     "function GetHeadSprEditInfo(job, action, frame)\n  return 0, 0\nend\n"
     "function GetBodyOow(job, action, frame)\n  return 0\nend\n"
     "function GetHeadOow(job, action, frame)\n  return 0\nend\n"},
    {"Lua Files\\StateIcon\\StateIconInfo_F.lua", "function GetEFSTImgFileName(id, kind)\nend\n"
                                                  "function GetStateIconDescript(id, kind)\nend\n"},
    // No skill has effect entries of its own: the built-in ones play.
    {"Lua Files\\Effect\\NewEffect_F.lua",
     "function HaveSkillEffectInfo(id)\n  return false\nend\n"
     "function IsOnTarget(id)\n  return false\nend\n"
     "function GetBeginEffectID(id)\n  return 0\nend\n"
     "function GetBeginMotionType(id)\n  return 0\nend\n"
     "function GetEffectID(id, index)\n  return 0\nend\n"
     "function GetEffectNum(id)\n  return 0\nend\n"
     "function GetGroundEffectID(id, index)\n  return 0\nend\n"
     "function GetGroundEffectNum(id)\n  return 0\nend\n"
     "function GetTargetEffectID(id, index)\n  return 0\nend\n"
     "function GetTargetEffectNum(id)\n  return 0\nend\n"
     "function GetEffectWaveFileName(id)\n  return \"\"\nend\n"
     "function GetTargetEffectWaveFileName(id)\n  return \"\"\nend\n"},
    {"Lua Files\\DataInfo\\jobName_F.lua",
     "JobNames = { [0] = \"Novice\", [45] = \"demo_portal\", [100] = \"demo_guide\",\n"
     "  [1002] = \"demo_slime\",\n"
     "  [1003] = \"demo_beetle\" }\n"
     "function ReqJobName(id)\n  return JobNames[id] or \"\"\nend\n"},
    {"Lua Files\\DataInfo\\accName_F.lua", "function ReqAccName(id)\n  return \"\"\nend\n"},
    // No job has a radius of its own: the built-in sizes hold.
    {"Lua Files\\DataInfo\\NpcLocationRadius_F.lua",
     "function GetNpcLocationRadius(job)\n  return 0\nend\n"},
    {"Lua Files\\SkillInfoz\\SkillInfo_F.lua", kSkillInfo},
    {"Lua Files\\OptionInfo\\CmdInfo.lua", kCommandSwitches},
    // The saved options are this table's lines; the program appends them after what the
    // script writes.
    {"Lua Files\\OptionInfo\\OptionInfo_F.lua",
     "function l_GetOptionValue(name)\n"
     "  local value = OptionInfoList[name]\n"
     "  if value == nil then return -1 end\n"
     "  return value\n"
     "end\n"
     "function SaveToFileCmdOnOffValueEx(unused)\n"
     "  local file = io.open(\"SaveData\\\\OptionInfo.lua\", \"w\")\n"
     "  if file then\n"
     "    file:write(\"CmdOnOffSaved = {\\n\")\n"
     "    for _, name in ipairs(CmdOnOffNames) do\n"
     "      local value = c_GetCmdOnOffValue(name)\n"
     "      if value >= 0 then file:write(string.format(\"  [%q] = %d,\\n\", name, value)) end\n"
     "    end\n"
     "    file:write(\"}\\nOptionInfoList = OptionInfoList or {}\\n\")\n"
     "    file:close()\n"
     "  end\n"
     "end\n"},
    // The world map has no transport services and no minimap exceptions.
    {"Lua Files\\DataInfo\\RarivMoveMapServiceList_F.lua",
     "function ReadRarivMoveMapServiceInfo()\nend\n"
     "function ReadRarivMiniMapPosInfo()\nend\n"},
    {"Lua Files\\Navigation\\Navi_f_krpri.lua", kNavigation},
    {"Lua Files\\DataInfo\\HelpMsgStr.lua",
     "HelpMsgStr = { \"/sit, /stand: sit down or stand up\",\n"
     "  \"/where: the map and the cell you stand on\",\n"
     "  \"Click a monster to fight it, the guide to talk, an item to pick it up.\" }\n"},
    {"Lua Files\\EntryQueue\\EntryQueueList.lua", kEntryQueue},
};

} // namespace

void AddDemoScripts(CArchiveWriter& pak) {
    for (const DemoScript& script : kScripts)
        pak.Add(std::string("data\\LuaFiles514\\") + script.name, script.text);
}
