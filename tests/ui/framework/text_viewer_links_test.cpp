/*
 * Checks how web and navigation links are taken out of tagged text as an offset, a shown text and
 * an info string. A table covers nesting, broken tags and the choice of link kind. A further test
 * ties the offsets to the text left after the tags are stripped, and the last one checks the plain
 * question whether a text holds a link tag.
 */
#include "ui/framework/text_viewer_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/framework/ui_window.h"

namespace {

struct LinkCase {
    const char* name;
    const char* text;
    bool url; // CollectUrlLinks, else CollectNaviLinks
    std::vector<TextViewerLine> expected;
};

TEST(TextViewerLinks, CollectsOffsetsShownTextsAndInfos) {
    // Expected entries list offset, shown text and info. In the case with hidden info, "ab", "cd",
    // "e" and "f" come before the second link, so it starts at 6. The navigation tags before a web
    // link are counted whole: 6 + 1 + 7 = 14.
    const LinkCase cases[] = {
        {"no tags", "plain text", true, {}},
        {"info at the end of the body", "a<URL>b<INFO>c</INFO></URL>d", true, {{1, "b", "c"}}},
        {"two navigation links in a row",
         "<NAVI>x</NAVI><NAVI>y</NAVI>",
         false,
         {{0, "x", ""}, {1, "y", ""}}},
        {"info blocks outside links are not counted",
         "<INFO>hidden</INFO>ab<URL>cd</URL>e<INFO>z</INFO>f<URL>g<INFO>http://h</INFO></URL>",
         true,
         {{2, "cd", ""}, {6, "g", "http://h"}}},
        {"an info block without its end takes the rest",
         "<URL>a<INFO>bc</URL>",
         true,
         {{0, "a", "bc</URL>"}}},
        {"navigation tags before a web link count into its offset",
         "<NAVI>n</NAVI><URL>u</URL>",
         true,
         {{14, "u", ""}}},
        {"an unclosed link ends the walk and keeps the links before it",
         "<URL>a</URL>b<URL>c",
         true,
         {{0, "a", ""}}},
        {"the other kind is not collected", "<URL>a</URL>", false, {}},
    };
    for (const LinkCase& c : cases) {
        std::vector<TextViewerLine> links;
        if (c.url)
            CollectUrlLinks(c.text, links);
        else
            CollectNaviLinks(c.text, links);
        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(links.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].offset, c.expected[i].offset) << c.name << " " << i;
            EXPECT_EQ(links[i].text, c.expected[i].text) << c.name << " " << i;
            EXPECT_EQ(links[i].info, c.expected[i].info) << c.name << " " << i;
        }
    }
}

TEST(TextViewerLinks, OffsetsPointIntoTheShownText) {
    const char* text = "a<URL>b<INFO>c</INFO></URL>d";
    // Info blocks go together with their content, so "c" disappears, while the link tags leave
    // their body behind.
    const std::string shown = UIWindow::RemoveInfoTags(
        UIWindow::StripNaviTags(UIWindow::StripUrlTags(text).c_str()).c_str());
    EXPECT_EQ(shown, "abd");
    std::vector<TextViewerLine> links;
    CollectUrlLinks(text, links);
    ASSERT_EQ(links.size(), 1u);
    // Offset 1 and length 1 cut "b" out of "abd".
    EXPECT_EQ(shown.substr(size_t(links[0].offset), links[0].text.size()), "b");
}

TEST(TextViewerLinks, HasLinkTag) {
    EXPECT_TRUE(HasLinkTag("x<URL>y</URL>"));
    // An opening tag is enough; no closing tag is needed.
    EXPECT_TRUE(HasLinkTag("<NAVI>"));
    EXPECT_FALSE(HasLinkTag("<INFO>a</INFO>"));
    EXPECT_FALSE(HasLinkTag(""));
    // Null is accepted and counts as text without links.
    EXPECT_FALSE(HasLinkTag(nullptr));
}

} // namespace
