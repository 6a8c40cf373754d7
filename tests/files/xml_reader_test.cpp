/*
 * Feeds short texts to XMLDocument and checks the tree and the element text that come out.
 * ParseText hands over the text, and the tests then walk from the document with FindChild,
 * FindNext and the sibling calls. Much of the input is malformed on purpose: the expected results
 * pin down how the reader carries on, not what strict XML would demand. Very deep, very wide and
 * repeated parses are covered as well.
 */
#include "files/xml_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool ParseText(XMLDocument& doc, const std::string& text) {
    // The end is passed as a pointer, so a NUL inside the text doesn't shorten what the parser is
    // given.
    return doc.Parse(text.data(), text.data() + text.size());
}

TEST(XMLReader, BuildsTreeInDocumentOrder) {
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<?xml version=\"1.0\"?><!-- c --><root a=\"1\"><x>1</x><y>2</y>"
                               "<x>3</x></root><other/>"));
    XMLElement* root = doc.FindChild("root");
    ASSERT_NE(root, nullptr);
    XMLElement* x = root->FindChild("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetText(), "1");
    ASSERT_NE(x->FindNext("x"), nullptr);
    // FindNext goes by name: it passes over y and lands on the second x.
    EXPECT_EQ(x->FindNext("x")->GetText(), "3");
    EXPECT_EQ(root->FindChild("y")->GetText(), "2");
    EXPECT_EQ(x->FindNext("x")->FindNext("x"), nullptr);
    EXPECT_NE(doc.FindChild("other"), nullptr);
    EXPECT_EQ(doc.FindChild("Root"), nullptr); // names are case-sensitive
}

TEST(XMLReader, TextRulesAndEntities) {
    struct Case {
        const char* xml;
        const char* element;
        const char* text;
    };
    // Line breaks vanish while spaces stay, so "one\r\n two" becomes "one two". Text on both sides
    // of a child is joined without the child's own text. &quot; yields nothing, an entity without
    // its semicolon swallows the rest, and registrationweb keeps its entities undecoded. A closing
    // tag of another name still ends the text.
    const Case cases[] = {
        {"<a>x &amp; y</a>", "a", "x & y"},
        {"<a>&lt;b&gt;&quot;q</a>", "a", "<b>q"},
        {"<registrationweb>http://h/?a=1&amp;b=2</registrationweb>", "registrationweb",
         "http://h/?a=1&amp;b=2"},
        {"<a>one\r\n two  three\n</a>", "a", "one two  three"},
        {"<a>before<b>inner</b>after</a>", "a", "beforeafter"},
        {"<a>x<b/>y</a>", "a", "xy"},
        {"<a/>", "a", ""},
        {"<a />", "a", ""},
        {"<a>unclosed", "a", "unclosed"},
        {"<a>text</b>more</a>", "a", "text"},
        {"<a>&amp</a>", "a", ""},
    };
    for (const Case& c : cases) {
        XMLDocument doc;
        ASSERT_TRUE(ParseText(doc, c.xml)) << c.xml;
        XMLElement* e = doc.FindChild(c.element);
        ASSERT_NE(e, nullptr) << c.xml;
        EXPECT_EQ(e->GetText(), c.text) << c.xml;
    }
}

TEST(XMLReader, SelfClosingTagHasNoContent) {
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<c><readfolder/><next>v</next></c>"));
    XMLElement* c = doc.FindChild("c");
    ASSERT_NE(c->FindChild("readfolder"), nullptr);
    // The element after a self-closing one is its sibling, not its child.
    EXPECT_EQ(c->FindChild("readfolder")->GetFirstChild(), nullptr);
    EXPECT_EQ(c->FindChild("next")->GetText(), "v");
}

TEST(XMLReader, MalformedInputNeverCrashes) {
    const char* inputs[] = {
        "",     "<",    "</",      "<a",         "<a/",      "<>",
        "< a>", "</a>", "<a></b>", "<a><b></a>", "&&&&<a>",  "<a>&",
        "<!",   "<?",   "<a\0b>",  "<a>\0</a>",  "<<<<>>>>", "<a>x</a></a></a>",
    };
    for (const char* in : inputs) {
        XMLDocument doc;
        // The result is ignored, since some of these inputs may be refused. What counts is that
        // parsing ends and that the siblings left behind can be walked and read.
        doc.Parse(in, in + std::char_traits<char>::length(in));
        for (XMLElement* e = doc.GetFirstChild(); e; e = e->GetNextSibling())
            e->GetText();
    }
    // Embedded NUL bytes.
    const std::string withNul("<a>x\0y</a><b>z</b>", 18);
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, withNul));
    // The text ends at the NUL and drops the y, yet parsing goes on and finds b after it.
    EXPECT_EQ(doc.FindChild("a")->GetText(), "x");
    EXPECT_EQ(doc.FindChild("b")->GetText(), "z");
}

TEST(XMLReader, DeepAndLongDocumentsAreSafe) {
    std::string deep;
    // No tag is closed, so the nesting is 100000 deep. Code that recursed once per level, in
    // parsing or in the destructor at the end of the test, could run out of stack here.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    XMLDocument doc;
    EXPECT_TRUE(ParseText(doc, deep));

    std::string wide;
    // The same strain sideways: 200000 siblings under one document.
    for (int i = 0; i < 200000; ++i)
        wide += "<s/>";
    XMLDocument doc2;
    EXPECT_TRUE(ParseText(doc2, wide));
}

TEST(XMLReader, ReparseDiscardsOldContent) {
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<a>1</a>"));
    // A text without an element makes Parse return false, and the tree of the earlier parse must
    // be gone even so.
    EXPECT_FALSE(ParseText(doc, "no elements"));
    EXPECT_EQ(doc.FindChild("a"), nullptr);
}

TEST(XMLReader, AmpersandInContentSkipsToSemicolon) {
    // Outside "registrationweb" an '&' swallows everything up to the next ';', tags included.
    XMLDocument doc;
    // The skip runs from the '&' through "<b>x</b>" to the ';', so b never becomes an element and
    // c is the first child found.
    ASSERT_TRUE(ParseText(doc, "<r>a & <b>x</b>;<c>y</c></r>"));
    XMLElement* r = doc.FindChild("r");
    EXPECT_EQ(r->FindChild("b"), nullptr);
    ASSERT_NE(r->FindChild("c"), nullptr);
    XMLDocument web;
    ASSERT_TRUE(ParseText(web, "<registrationweb>a & <b>x</b></registrationweb>"));
    EXPECT_NE(web.FindChild("registrationweb")->FindChild("b"), nullptr);
}

} // namespace
