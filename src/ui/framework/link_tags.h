#pragma once
// Link tags inside window texts. Every file that includes this has its own copies.

static constexpr char g_urlOpenTag[] = "<URL>";
static constexpr char g_urlCloseTag[] = "</URL>";
static constexpr char g_naviOpenTag[] = "<NAVI>";
static constexpr char g_naviCloseTag[] = "</NAVI>";
static constexpr char g_infoOpenTag[] = "<INFO>";
static constexpr char g_infoCloseTag[] = "</INFO>";

static constexpr const char* g_linkTagTexts[6] = {g_urlOpenTag,   g_urlCloseTag, g_naviOpenTag,
                                                  g_naviCloseTag, g_infoOpenTag, g_infoCloseTag};
