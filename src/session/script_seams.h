#pragma once
// What the scripts' C functions reach of the session: message texts, the random source and the
// sub-chat-window lists and the skill tree. Installed by the session's reset.

class CLuaHostSeams;

CLuaHostSeams& SessionScriptSeams();
