/*
 * Turns a tagged text into link records by walking it from one opening tag to the next.
 * CollectLinks does the walk for a given pair of tags, and the URL and NAVI collectors only choose
 * the pair. Each record gets its offset in the text as shown, so the walk adds up the visible
 * lengths it has passed. The two function pointers stay null until something installs a handler.
 */
#include "ui/framework/text_viewer_links.h"

#include <cstring>

#include "ui/framework/link_tags.h"
#include "ui/framework/ui_window.h"

bool (*g_startNavigationLink)(const std::string&, int, int, bool, int, int,
                              const std::string&) = nullptr;
void (*g_openWebLink)(const std::string&, int, int, int) = nullptr;

namespace {

// An end of npos measures the whole text, which lets the caller pass on the result of a failed
// search.
int ShownLength(const std::string& text, size_t end) {
    return int(UIWindow::RemoveInfoTags(text.substr(0, end).c_str()).size());
}

} // namespace

bool HasLinkTag(const char* text) {
    return text && (std::strstr(text, g_urlOpenTag) || std::strstr(text, g_naviOpenTag));
}

void CollectLinks(const char* text, const char* openTag, const char* closeTag,
                  std::vector<TextViewerLine>& links) {
    if (!text || !openTag || !closeTag || !*openTag)
        return;
    const size_t openLength = std::strlen(openTag), closeLength = std::strlen(closeTag);
    const size_t infoOpenLength = std::strlen(g_infoOpenTag);
    std::string g = text;
    size_t p = g.find(openTag);
    int offset = ShownLength(g, p);
    while (p != std::string::npos) {
        const std::string d = g.substr(p + openLength);
        const size_t q = d.find(closeTag);
        // A link that is never closed ends the walk; the links before it keep their records.
        if (q == std::string::npos)
            break;
        const std::string body = d.substr(0, q);
        TextViewerLine line;
        line.offset = offset;
        const size_t info = body.find(g_infoOpenTag);
        if (info == std::string::npos) {
            line.text = body;
        } else {
            line.text = body.substr(0, info);
            const size_t infoStart = info + infoOpenLength;
            // The closing info tag is looked for beyond the link's body too; without one the info
            // runs to the end of the remaining text.
            const size_t infoEnd = d.find(g_infoCloseTag, infoStart);
            line.info = d.substr(infoStart, infoEnd == std::string::npos ? std::string::npos
                                                                         : infoEnd - infoStart);
        }
        // The length is taken before the record is moved into the list, because the move may empty
        // its text.
        const int shown = int(line.text.size());
        links.push_back(std::move(line));
        g = d.substr(q + closeLength);
        p = g.find(openTag);
        // In "ab<URL>cd</URL>ef<URL>gh</URL>" the first link has offset 2. The second gets 2 + 2 +
        // 2 = 6, for the link text "cd" and the "ef" between the links.
        offset += shown + ShownLength(g, p);
    }
}

void CollectUrlLinks(const char* text, std::vector<TextViewerLine>& links) {
    CollectLinks(text, g_urlOpenTag, g_urlCloseTag, links);
}

void CollectNaviLinks(const char* text, std::vector<TextViewerLine>& links) {
    CollectLinks(text, g_naviOpenTag, g_naviCloseTag, links);
}
