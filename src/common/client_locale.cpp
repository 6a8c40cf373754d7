/*
 * Defines the shared service and language settings with their start-up values.
 */
#include "common/client_locale.h"

int g_serviceType = 0;
int g_codePage = 949;
int g_languageType = 0;
unsigned char g_langTextMark = 0;
