#pragma once
// What the scripts' C functions reach of the session: message texts, the random source and the
// sub-chat-window lists. Installed by the session's reset.

class CLuaHostSeams;

CLuaHostSeams& SessionScriptLinks();
