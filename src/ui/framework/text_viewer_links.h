#pragma once
// Links inside the texts of the text viewer: "<URL>...</URL>" and "<NAVI>...</NAVI>" around the
// shown text, with an optional "<INFO>...</INFO>" block at the end of the body holding the
// address or target. The viewer control places its link buttons from these records.

#include <string>
#include <vector>

// One link: the byte offset of its shown text in the text without tags and info blocks, the
// shown text, and the info text (empty without an info block).
struct TextViewerLine {
    int offset = 0;
    std::string text;
    std::string info;
};

// True when the text holds a web or navigation link.
bool HasLinkTag(const char* text);
// Appends one record per link between openTag and closeTag, in text order.
void CollectLinks(const char* text, const char* openTag, const char* closeTag,
                  std::vector<TextViewerLine>& links);
void CollectUrlLinks(const char* text, std::vector<TextViewerLine>& links);
void CollectNaviLinks(const char* text, std::vector<TextViewerLine>& links);

// Starts guidance to a navigation link's target (map, goal kind, options, quiet, cell, second
// name); installed by the navigation manager while it exists, which sits above the controls.
extern bool (*g_startNavigationLink)(const std::string& map, int kind, int options, bool quiet,
                                     int x, int y, const std::string& secondName);

// Opens a web link's address (size of the page, address bar when addressBar > 0); installed at
// start-up by the web browser host, which sits above the controls.
extern void (*g_openWebLink)(const std::string& address, int width, int height, int addressBar);
