#include "ui/windows/social/auto_message_wnd.h"

uint8_t g_autoMessageWndFlag = 0;
