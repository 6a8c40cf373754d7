#pragma once
// The window messages (UIWindow::SendMsg), one name per meaning. Confirm, cancel, command and
// set-up mean the same to every window; the other numbers belong to the windows that answer
// them, so two names can share a number.

enum WindowMessage : int {
    // Every window.
    kWndMsgConfirm = 0, // Enter, passed up to the parent
    kWndMsgCancel = 1,  // Escape, passed up to the parent
    kWndMsgCommand = 6, // a = the control's id, b = its value
    kWndMsgSetUp = 34,  // a = the saved-rectangle record, or what the window takes instead

    // Keys that the window manager hands to frame windows.
    kWndMsgKeyPageUp = 3, // Page Up while the chat input line is open
    kWndMsgKeyPageDown = 4,
    kWndMsgKeyUp = 18, // the arrow keys
    kWndMsgKeyDown = 19,
    kWndMsgKeyLeft = 20,
    kWndMsgKeyRight = 21,

    // Scroll bars to their owners, and lists and menus.
    kWndMsgScrollRows = 7,   // a = rows to scroll (signed)
    kWndMsgScrollPixels = 8, // a = pixels to scroll sideways (signed)
    kWndMsgPageUp = 9,
    kWndMsgPageDown = 10,
    kWndMsgPageLeft = 11,
    kWndMsgPageRight = 12,
    kWndMsgShowRow = 57,         // a = the row a drop-down list shows
    kWndMsgSetChoiceTarget = 83, // a = the window id that gets the choice
    kWndMsgSetCommandId = 102,   // a = the id a picture menu's commands carry
    kWndMsgMarkEntry = 105,      // a = the entry (from 1), b = marked
    kWndMsgDisableEntry = 106,   // a = the entry (from 1), b = disabled
    kWndMsgTextClicked = 98,     // a text viewer's link: a = the link
    kWndMsgOpenMenu = 49,        // open the window's right-click menu

    // Tree views: from their node buttons, and to their owners. a = the node.
    kWndMsgNodeDoubleClick = 97,
    kWndMsgNodeClick = 98,
    kWndMsgNodeRightClick = 99,
    kWndMsgNodeExpand = 100,
    kWndMsgNodePress = 107,
    kWndMsgNodeEnter = 108,
    kWndMsgNodeDrop = 109,
    kWndMsgNodeRename = 110, // b = the rename step

    // Chat window and the windows beside it.
    kWndMsgChatNextState = 2,      // the input line's next state
    kWndMsgChatLineCount = 15,     // a = the line count
    kWndMsgChatExpand = 16,        // grow when collapsed
    kWndMsgAddChatLine = 37,       // a = text, b = colour
    kWndMsgAddSecondLine = 115,    // a = text, b = colour, as the second kind of line
    kWndMsgWhisperName = 39,       // a = the whisper name's index
    kWndMsgChatTakeFocus = 54,     // the chat line takes the focus back
    kWndMsgForgetWhisperName = 70, // a = the name
    kWndMsgTabRenamed = 116,       // from the tab strip
    kWndMsgHistoryRedraw = 116,    // from a history box
    kWndMsgDetachTab = 117,        // a = the tab
    kWndMsgDockSubWnd = 118,       // from a sub chat window

    // Character select.
    kWndMsgSetSlotRow = 13, // a = the row of the page
    kWndMsgDeleteSelected = 33,

    // The illustration window.
    kWndMsgShowIllust = 78, // a = the picture's name
    // Menu and list windows.
    kWndMsgAddEntry = 31, // a = text, b = colour
    kWndMsgFitEntries = 30,
    kWndMsgListSelected = 39, // a = the chosen row
    kWndMsgSelectRow = 40,    // a = the row
    kWndMsgMenuChosen = 48,   // a = the entry, b = the menu's id
    kWndMsgListSetUp = 80,    // a = the request its choice answers, b = the list's name
    kWndMsgShowExit = 89,
    // Slots, item and skill descriptions.
    kWndMsgSlotSelection = 13,  // 0: the sender's slot is selected, 1: another is
    kWndMsgShortcutScroll = 14, // a = direction, b = shown
    kWndMsgLoadingPercent = 17, // a = text
    kWndMsgRefreshItems = 23,
    kWndMsgShowItem = 24,    // a = the item record
    kWndMsgSayText = 26,     // a = text, b = width in characters
    kWndMsgSetOwner = 28,    // a = the owner's actor id
    kWndMsgSetText = 29,     // a = text, b = colour row
    kWndMsgUseShortcut = 41, // a = column, b = row
    kWndMsgSetRoomId = 47,   // a = the chat room's id
    kWndMsgActivate = 48,
    kWndMsgMemberMenu = 49,
    kWndMsgReplaceText = 57, // a = text
    kWndMsgRefreshState = 60,
    kWndMsgShowSkill = 61,     // a = the skill's id
    kWndMsgOpenLink = 62,      // a = the link text
    kWndMsgSetCandidates = 65, // a = the candidate texts
    kWndMsgSetButtons = 85,    // a, c = button ids, b, d = their bitmaps
    kWndMsgShowCancel = 88,
    kWndMsgReplayState = 123, // a = the recorded bytes, b = their count

    // Gauges.
    kWndMsgSetGauge = 70, // a = the value, b = its maximum

    // Item windows.
    kWndMsgSetCountMode = 13,    // a = the count prompt's mode
    kWndMsgResizeGrip = 14,      // a = the grip's direction, b = width, c = height
    kWndMsgSelectTab = 22,       // a = the tab
    kWndMsgFinishDrop = 38,      // the dragged item's count is settled: move it
    kWndMsgStoreSubClosed = 147, // to the storage: a = the category whose window closed

    // Skill windows.
    kWndMsgSkillMenu = 49,        // open the right-click menu
    kWndMsgUseSkill = 58,         // a = the SkillInfo record
    kWndMsgSkillTreeRebuilt = 60, // the tree lists were built again: add tabs
    kWndMsgSetSkillToName = 68,   // a = the skill's id
    kWndMsgSetMenuOwner = 83,     // a = the window id the menu answers

    // Windows that take a ground skill's text (the talkie box trap, the graffiti).
    kWndMsgGroundSkill = 68, // a = the skill's id, cell x, cell y and level (4 x 32 bits)

    // Party booking windows.
    kWndMsgSetRecall = 86, // a = the recall text, b = the summoning character's id

    // Chat room window.
    kWndMsgRoomClearMembers = 43,
    kWndMsgRoomAddMember = 44,    // a = the name, b = the role (0 the owner)
    kWndMsgRoomRemoveMember = 45, // a = the name
    kWndMsgRoomSetRole = 46,      // a = the name, b = the role
    kWndMsgRoomBindRect = 53,     // a = the stored rectangle record

    // The windows' own messages, by the window that answers them.
    // The auction window.
    kWndMsgTextRightClicked = 99,
    kWndMsgIconRightClicked = 101,
    // The replay recording panel.
    kWndMsgStorePlace = 87,
    kWndMsgRecordTimeTick = 116,
    kWndMsgRecordStarted = 123,
    kWndMsgReplayIgnored = 205,
    // The NPC dialog.
    kWndMsgAddNext = 25,
    kWndMsgRemoveNext = 32,
    kWndMsgAddClose = 63,
    kWndMsgClearText = 75,
    kWndMsgRemoveButton = 86,
    // The NPC choice window.
    kWndMsgAddRow = 27,
    kWndMsgSetSkill = 59,
    // The NPC menu.
    kWndMsgAddSeparator = 72,
    // The item pick lists.
    kWndMsgPickPurpose = 27,
    kWndMsgPickLayout = 60,
    kWndMsgPickEmpty = 75,
    kWndMsgPickCard = 77,
    // The item merge window.
    kWndMsgMerged = 60,
    // The book window.
    kWndMsgShowPage = 92,
    kWndMsgReadAloud = 93,
    kWndMsgOpenBook = 94,
    kWndMsgShutBook = 114,
    // The party settings.
    kWndMsgOptionsChanged = 60,
    // The guild skills.
    kWndMsgRebuild = 23,
    // The guild window.
    kWndMsgSwitchTab = 69,
    // The making windows.
    kWndMsgMakeTarget = 40,
    kWndMsgTakeBack = 75,
    // The message box.
    kWndMsgNewFormat = 67,
    // The replay panel.
    kWndMsgPlayPausedSwap = 35,
    kWndMsgReplaySeek = 125,
    // The server select window.
    kWndMsgPreselect = 40,
    kWndMsgServerSetUp = 80,
    // The replay file list.
    kWndMsgSelectionChanged = 80,
    // The count window.
    kWndMsgSetRequest = 80,
    kWndMsgSetNumber = 81,
    // The mail windows.
    kWndMsgShowAttachment = 101,
    kWndMsgWriteMail = 103,
    kWndMsgTakeItemBack = 104,
    // The monster information window.
    kWndMsgShowMonster = 79,
    // The item notice.
    kWndMsgTakeItem = 34,
    kWndMsgAnnounce = 36,
    kWndMsgNextIdentified = 76,
    // The cart and the own shops.
    kWndMsgShopTitle = 36,      // to the own stall: show the shop title
    kWndMsgCartFigures = 55,    // to the cart: its count and weight figures changed
    kWndMsgOwnPriceLimit = 119, // to the own buying store: a = its price limit
    // The deal window.
    kWndMsgPartner = 50,
    kWndMsgOwnLocked = 51,
    kWndMsgPartnerLocked = 52,
    // The status window.
    kWndMsgPlaceButtons = 35,
    // A buying store's list.
    kWndMsgPriceLimit = 119, // to a buying store's list: a = the owner's price limit
    // The shop windows.
    kWndMsgShopMode = 36, // a = sell (or cash) flag, b = cash flag
    // The parameter change display.
    kWndMsgShowParams = 64,
    // The quest detail window.
    kWndMsgShowQuest = 61,
    // The storage.
    kWndMsgStoreCount = 55, // the storage count: a = held, b = the most
    // The storage tells its sub windows which of its buttons was pressed, by the button's id.
    kWndMsgStoreBack = 200,
    kWndMsgStoreSort = 318,
    kWndMsgStoreFind = 319,
    // The equipment window.
    kWndMsgTextButton = 98,
};
