/*
 * Drives CLanguage with keys, characters, selections, composition events and window messages, then
 * checks the text, caret, clipboard, code page and localized paths that result. Text is held in
 * the code page's bytes and positions are byte offsets, so a Korean character counts as two.
 * FakeLanguageHost supplies the keys held down, the clipboard and the system languages. The edit
 * tables go through LanguageEdit::Run, which builds a new CLanguage for each row but keeps one
 * host, so clipboard content carries over between rows. SetLanguageEnv and g_serviceType act on
 * the whole process, so tests that change them put them back.
 */
#include "text/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/client_locale.h"
#include "platform/window/window.h"
#include "support/fake_language_host.h"
#include "support/fake_text_files.h"
#include "text/language_env.h"
#include "text/language_host.h"

namespace {

// CP949: 가 = B0 A1, 나 = B3 AA, 갂 = 81 41 (its trail byte is 'A').
const std::string kGa = "\xB0\xA1";
const std::string kNa = "\xB3\xAA";

// Committed text as the window layer hands it on: the message that ends a composition, then the
// text's bytes in the code page, one WM_CHAR each.
void Commit(CLanguage& language, const std::string& utf8) {
    bool handled = false;
    language.HandleImeMessage(nullptr, platform::WM_UTF8_TEXT,
                              reinterpret_cast<WPARAM>(utf8.c_str()), 0, handled);
    // Without the cast, a signed char such as B0 would widen to something other than 0xB0.
    for (char b : TextInputToCodePage(utf8.c_str()))
        language.OnChar(static_cast<uint8_t>(b), 1);
}

// One step of an edit case. Depending on kind, value is a virtual key, a character code or the
// selection's anchor; second is read for kSelect alone, as the caret.
struct Stroke {
    enum Kind { kKey, kChar, kSelect } kind;
    int value;
    int mods = 0; // 1 Shift, 2 Control
    int second = 0;
};
// Separate bits, tested with & in Run, so one stroke can hold both keys.
constexpr int kShift = 1, kCtrl = 2;

Stroke Key(int vk, int mods = 0) {
    return {Stroke::kKey, vk, mods};
}
Stroke Char(int value) {
    return {Stroke::kChar, value};
}
Stroke Select(int anchor, int caret) {
    // The 0 fills mods, which stands between the anchor and the caret in the member order.
    return {Stroke::kSelect, anchor, 0, caret};
}

// The anchor is the fixed end of a selection and the caret the moving one; equal values mean that
// nothing is selected.
struct EditCase {
    const char* name;
    std::string text; // starts with the caret at the end
    std::vector<Stroke> strokes;
    std::string expectText;
    int expectAnchor;
    int expectCaret;
};

class LanguageEdit : public ::testing::Test {
protected:
    void SetUp() override { SetLanguageEnv({949, false, nullptr}); }
    void TearDown() override {
        SetLanguageEnv({});
        g_serviceType = kServiceKorea;
    }

    void Run(const std::vector<EditCase>& cases) {
        for (const EditCase& c : cases) {
            CLanguage language;
            language.SetText(c.text.c_str());
            for (const Stroke& s : c.strokes) {
                // OnKeyDown is not told about modifiers, so they go into the host's key set.
                // Clearing it before each stroke keeps a Shift from leaking into the next one.
                host.keysDown.clear();
                if (s.mods & kShift)
                    host.keysDown.insert(VK_SHIFT);
                if (s.mods & kCtrl)
                    host.keysDown.insert(VK_CONTROL);
                if (s.kind == Stroke::kKey)
                    language.OnKeyDown(s.value, 0);
                if (s.kind == Stroke::kChar)
                    language.OnChar(static_cast<uint32_t>(s.value), 0);
                if (s.kind == Stroke::kSelect)
                    language.SetSelection(s.value, s.second);
            }
            EXPECT_EQ(language.GetText(), c.expectText) << c.name;
            EXPECT_EQ(language.GetAnchor(), c.expectAnchor) << c.name;
            EXPECT_EQ(language.GetCaret(), c.expectCaret) << c.name;
        }
    }

    FakeLanguageHost host;
};

TEST_F(LanguageEdit, CaretMovesOverDoubleByteCharacters) {
    // A is at 0, 가 at 1 and 나 at 3, with the end at 5, so two lefts give 3 and then 1. In the
    // trail byte row the caret goes from 3 to 2 and then to 0, because offset 1 lies inside a
    // character.
    const std::string text = "A" + kGa + kNa; // 5 bytes
    Run({
        {"left from the end steps over 나", text, {Key(VK_LEFT)}, text, 3, 3},
        {"two lefts", text, {Key(VK_LEFT), Key(VK_LEFT)}, text, 1, 1},
        {"left at the start stays", text, {Key(VK_HOME), Key(VK_LEFT)}, text, 0, 0},
        {"right over 가", text, {Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT)}, text, 3, 3},
        {"right at the end stays", text, {Key(VK_RIGHT)}, text, 5, 5},
        {"trail byte A is not a start",
         "\x81\x41"
         "B",
         {Key(VK_LEFT), Key(VK_LEFT)},
         "\x81\x41"
         "B",
         0,
         0},
        {"home and end", text, {Key(VK_HOME), Key(VK_END)}, text, 5, 5},
        {"up and down do nothing", text, {Key(VK_UP), Key(VK_DOWN)}, text, 5, 5},
    });
}

TEST_F(LanguageEdit, Selection) {
    // Shift moves the caret and leaves the anchor, so the anchor may be the larger of the two, as
    // in 5, 3. A plain arrow starts from the caret: after Shift+Home gives 5, 0, Right steps over
    // A and brings both to 1.
    const std::string text = "A" + kGa + kNa;
    Run({
        {"shift+end after home selects all", text, {Key(VK_HOME), Key(VK_END, kShift)}, text, 0, 5},
        {"shift+left grows over one character", text, {Key(VK_LEFT, kShift)}, text, 5, 3},
        {"shift+home", text, {Key(VK_LEFT), Key(VK_HOME, kShift)}, text, 3, 0},
        {"plain left collapses", text, {Key(VK_HOME, kShift), Key(VK_RIGHT)}, text, 1, 1},
        {"clamped", "abc", {Select(-5, 1000)}, "abc", 0, 3},
        {"typing replaces the selection",
         text,
         {Key(VK_HOME), Key(VK_END, kShift), Char('z')},
         "z",
         1,
         1},
    });
}

TEST_F(LanguageEdit, DeletionAtBothEnds) {
    // Backspace arrives as a character through OnChar, Delete as a key through OnKeyDown. Both
    // remove whole characters: from 5, backspace takes two bytes and leaves the caret at 3.
    const std::string text = kGa + "b" + kNa; // 5 bytes
    Run({
        {"backspace at the end takes 나", text, {Char(VK_BACK)}, kGa + "b", 3, 3},
        {"backspace at the start does nothing", text, {Key(VK_HOME), Char(VK_BACK)}, text, 0, 0},
        {"backspace with a selection takes only it",
         text,
         {Key(VK_LEFT, kShift), Char(VK_BACK)},
         kGa + "b",
         3,
         3},
        {"delete at the start takes 가", text, {Key(VK_HOME), Key(VK_DELETE)}, "b" + kNa, 0, 0},
        {"delete at the end does nothing", text, {Key(VK_DELETE)}, text, 5, 5},
        {"select all then delete",
         text,
         {Key(VK_HOME), Key(VK_END, kShift), Key(VK_DELETE)},
         "",
         0,
         0},
    });
}

TEST_F(LanguageEdit, Characters) {
    // In a double-byte value the low byte comes first in the text: 0xA1B0 is stored as B0 and then
    // A1, which is 가, and the caret moves by 2.
    Run({
        {"A", "", {Char(0x41)}, "A", 1, 1},
        {"controls are ignored", "x", {Char(9), Char(10), Char(13), Char(27)}, "x", 1, 1},
        {"a double-byte value", "", {Char(0xA1B0)}, kGa, 2, 2},
        {"inserted at the caret", "ac", {Key(VK_LEFT), Char('b')}, "abc", 2, 2},
    });
}

TEST_F(LanguageEdit, ClipboardInAndOutInCp949) {
    const std::string text = "A" + kGa + kNa;
    // Old content that a working copy has to replace; otherwise the check after the first table
    // would fail.
    host.clipboard = "stale";
    host.hasClipboard = true;
    Run({
        {"ctrl+c keeps the text", text, {Key(VK_LEFT, kShift), Key('C', kCtrl)}, text, 5, 3},
    });
    EXPECT_EQ(host.clipboard, "나");
    // From 0, two Shift+Right steps reach 1 and then 3, so the cut takes A and 가 together and the
    // caret stays at 0.
    Run({
        {"ctrl+x cuts",
         text,
         {Key(VK_HOME), Key(VK_RIGHT, kShift), Key(VK_RIGHT, kShift), Key('X', kCtrl)},
         kNa,
         0,
         0},
    });
    EXPECT_EQ(host.clipboard, "A가");
    // The clipboard holds UTF-8, where this text takes 4 bytes. Pasted it becomes C7 D1 61, so
    // after x the caret stands at 1 + 3 = 4.
    host.clipboard = "한a";
    Run({
        {"ctrl+v pastes converted",
         "x",
         {Key('V', kCtrl)},
         "x\xC7\xD1"
         "a",
         4,
         4},
        {"shift+insert pastes",
         "",
         {Key(VK_INSERT, kShift)},
         "\xC7\xD1"
         "a",
         3,
         3},
        {"ctrl+insert does nothing", "", {Key(VK_INSERT, kCtrl)}, "", 0, 0},
    });
    Run({
        {"shift+delete cuts",
         text,
         {Key(VK_LEFT, kShift), Key(VK_DELETE, kShift)},
         "A" + kGa,
         3,
         3},
    });
    EXPECT_EQ(host.clipboard, "나");
    // With no selection, a copy must leave the clipboard untouched instead of emptying it.
    host.clipboard = "keep";
    Run({{"copy of nothing", text, {Key('C', kCtrl)}, text, 5, 5}});
    EXPECT_EQ(host.clipboard, "keep");
    // The clipboard still holds "keep", so the empty result below comes from the failed open
    // alone.
    host.clipboardOpens = false;
    Run({{"closed clipboard pastes nothing", "", {Key('V', kCtrl)}, "", 0, 0}});
}

TEST_F(LanguageEdit, PasswordModeCopiesAsterisks) {
    CLanguage language;
    language.SetText("abc");
    language.SetPasswordMode(true);
    language.SetSelection(0, 3);
    // The copy carries one asterisk for each of the three selected characters.
    language.CopyToClipboard();
    EXPECT_EQ(host.clipboard, "***");
}

TEST_F(LanguageEdit, ByteMovesForEditControls) {
    CLanguage language;
    language.SetText("abcd");
    // These moves count bytes: from the end at 4, three to the left gives 1.
    language.MoveCaretLeft(3);
    EXPECT_EQ(language.GetCaret(), 1);
    language.MoveCaretLeft(2); // would pass the start: stays
    EXPECT_EQ(language.GetCaret(), 1);
    // Shift extends the selection here too: the caret goes from 1 to 3 while the anchor stays.
    host.keysDown.insert(VK_SHIFT);
    language.MoveCaretRight(2);
    EXPECT_EQ(language.GetCaret(), 3);
    EXPECT_EQ(language.GetAnchor(), 1);
}

TEST_F(LanguageEdit, CompositionFromTextEditingEvents) {
    CLanguage language;
    language.SetText("ab");
    language.SetSelection(0, 1);
    language.OnTextEditing("가", 1); // starting a composition deletes the selection
    EXPECT_EQ(language.IsComposing(), 1);
    EXPECT_EQ(language.GetText(), "b");
    EXPECT_EQ(language.GetComposition(), kGa);
    // This is the 1 passed with the event, not the two bytes that 가 takes in the composition.
    EXPECT_EQ(language.GetCompositionCursor(), 1);
    std::string display;
    language.GetDisplayText(display);
    // The open composition shows at the caret in the display text, while GetText still leaves it
    // out.
    EXPECT_EQ(display, kGa + "b");
    // The composed 가 never entered the text, so 각 is simply typed at offset 0, before the b.
    Commit(language, "각");
    EXPECT_EQ(language.IsComposing(), 0);
    EXPECT_EQ(language.GetText(), "\xB0\xA2"
                                  "b");
    EXPECT_TRUE(language.GetComposition().empty());
    language.OnTextEditing("나", 0);
    language.OnTextEditing("", 0); // cancelled
    EXPECT_EQ(language.GetText(), "\xB0\xA2"
                                  "b");
    Commit(language, "x한"); // typed without composition
    EXPECT_EQ(language.GetText(), "\xB0\xA2x\xC7\xD1"
                                  "b");
    EXPECT_EQ(language.GetCandidateCount(), 0);
    // With no candidates, index 0 is out of range and yields an empty string, not a null pointer.
    EXPECT_STREQ(language.GetCandidate(0), "");
}

TEST_F(LanguageEdit, ClearInputCancelsAnOpenComposition) {
    CLanguage language;
    language.SetText("ab");
    // No composition is open yet, so the host must not be asked to cancel one.
    language.ClearInput();
    EXPECT_EQ(host.cancels, 0);
    language.OnTextEditing("가", 1);
    language.ClearInput();
    EXPECT_EQ(host.cancels, 1);
    EXPECT_EQ(language.IsComposing(), 0);
    EXPECT_TRUE(language.GetComposition().empty());
    EXPECT_TRUE(language.GetText().empty());
    // The input method's next text starts a new composition in the cleared buffer.
    language.OnTextEditing("나", 1);
    EXPECT_EQ(language.IsComposing(), 1);
    Commit(language, "나");
    EXPECT_EQ(language.GetText(), kNa);
}

TEST_F(LanguageEdit, WindowLayerTextMessages) {
    CLanguage language;
    SetLanguageEnv({949, false, &language});
    bool handled = false;
    const std::string composing = "가";
    // WPARAM carries the address of the UTF-8 text and LPARAM the cursor, so the string has to
    // live until the call returns.
    language.HandleImeMessage(nullptr, platform::WM_UTF8_EDITING,
                              reinterpret_cast<WPARAM>(composing.c_str()), 1, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(language.GetComposition(), kGa);
    const std::string committed = "각";
    language.HandleImeMessage(nullptr, platform::WM_UTF8_TEXT,
                              reinterpret_cast<WPARAM>(committed.c_str()), 0, handled);
    // The message before left this true, so the call cleared it itself. The text is then still to
    // come as characters.
    EXPECT_FALSE(handled);
    EXPECT_EQ(language.IsComposing(), 0);
    EXPECT_TRUE(language.GetComposition().empty());
    // The window layer then types the committed bytes one WM_CHAR each.
    const std::string bytes = TextInputToCodePage(committed.c_str());
    EXPECT_EQ(bytes, "\xB0\xA2");
    for (char b : bytes)
        language.OnChar(static_cast<uint8_t>(b), 0);
    EXPECT_EQ(language.GetText(), "\xB0\xA2");
}

TEST_F(LanguageEdit, ImeMessagesAreHandledOthersLeft) {
    CLanguage language;
    bool handled = false;
    const UINT ime[] = {WM_INPUTLANGCHANGE, WM_IME_STARTCOMPOSITION, WM_IME_ENDCOMPOSITION,
                        WM_IME_COMPOSITION, WM_IME_NOTIFY};
    for (UINT message : ime) {
        handled = false;
        EXPECT_EQ(language.HandleImeMessage(nullptr, message, 0, 0, handled), 0);
        EXPECT_TRUE(handled) << message;
    }
    // The last turn of the loop left handled true, so the false below is written by this call.
    EXPECT_EQ(language.HandleImeMessage(nullptr, WM_KEYDOWN, 0, 0, handled), 0);
    EXPECT_FALSE(handled);
}

TEST(LanguageService, CodePageFromInputLanguageWhenTextMarkIsSet) {
    FakeLanguageHost host;
    // With the text mark set, the input language decides: 0x041F has charset 162, and that gives
    // code page 1254.
    host.keyboardLangId = 0x041F; // Turkish
    g_serviceType = kServiceGermany;
    SetLanguageEnv({0, true, nullptr});
    CLanguage marked;
    EXPECT_EQ(marked.GetCodePage(), 1254);
    bool handled = false;
    // The new input language comes in LPARAM and changes the code page of an existing object.
    marked.HandleImeMessage(nullptr, WM_INPUTLANGCHANGE, 0, 0x0419, handled);
    EXPECT_EQ(marked.GetCodePage(), 1251);
    g_serviceType = kServiceVietnam;
    // The Vietnamese service gives 1258 even though the environment names 1252 and the text mark
    // is off.
    SetLanguageEnv({1252, false, nullptr});
    CLanguage vietnam;
    EXPECT_EQ(vietnam.GetCodePage(), 1258);
    SetLanguageEnv({});
    g_serviceType = kServiceKorea;
}

TEST(LanguageService, UserLanguageAndFolder) {
    FakeLanguageHost host;
    struct Case {
        uint16_t userLangId;
        uint16_t expectId;
        const char* folder;
    };
    // The expected id is the primary language in the low bits: 0x0416 gives 0x16, which is 22.
    // Korean 0x0412 would give 18, but it falls back to English, id 9.
    const Case cases[] = {{0x0407, 7, "german\\"},
                          {0x0410, 16, "italian\\"},
                          {0x0416, 22, "portuguese\\"},
                          {0x041F, 31, "turkish\\"},
                          {0x0412, 9, "english\\"}};
    for (const Case& c : cases) {
        host.userLangId = c.userLangId;
        CLanguage language;
        EXPECT_EQ(language.GetUserLangId(), c.expectId);
        EXPECT_EQ(language.GetLanguageFolder(), c.folder);
    }
}

TEST(LanguageService, LocalizePath) {
    FakeLanguageHost host;
    host.userLangId = 0x0409;
    FakeTextFiles files;
    // One name exists as a file and the other as a resource; either is enough to get the folder
    // prefix.
    files.Add("english\\msgStringTable.txt", "");
    files.AddResource("english\\pic.bmp");
    CLanguage language;
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, &language});
    EXPECT_STREQ(language.LocalizePath("msgStringTable.txt"), "english\\msgStringTable.txt");
    EXPECT_STREQ(language.LocalizePath("pic.bmp"), "english\\pic.bmp");
    const char* missing = "none.txt";
    // EXPECT_EQ compares the addresses here: a name with no localized match comes back as the
    // caller's own pointer, so it lives only as long as the caller's string.
    EXPECT_EQ(language.LocalizePath(missing), missing);
    std::string longName(300, 'a');
    EXPECT_EQ(language.LocalizePath(longName.c_str()), longName.c_str());
    g_serviceType = kServiceJapan;
    // The English file is still there, but under this service the name comes back as given.
    SetLanguageEnv({932, false, &language});
    const char* name = "msgStringTable.txt";
    EXPECT_EQ(language.LocalizePath(name), name);
    // The environment points at the local language object, so it is reset before that object is
    // destroyed.
    SetLanguageEnv({});
    g_serviceType = kServiceKorea;
}

TEST(LanguageService, CharsetPrefix) {
    FakeLanguageHost host;
    host.keyboardLangId = 0x0412;
    host.userLangId = 0x041F;
    g_serviceType = kServiceGermany;
    SetLanguageEnv({0, false, nullptr});
    CLanguage language;
    EXPECT_STREQ(language.GetCharsetPrefix(true), "");
    g_serviceType = kServiceGermany;
    // The same object now answers differently, so the text mark is read at the call and not kept
    // from construction.
    SetLanguageEnv({0, true, nullptr});
    // The prefix is the charset in hex: true takes the user language, Turkish, 162 = a2, and false
    // the keyboard language, 0x0412, 129 = 81.
    EXPECT_STREQ(language.GetCharsetPrefix(true), "|a2");
    EXPECT_STREQ(language.GetCharsetPrefix(false), "|81");
    SetLanguageEnv({});
    g_serviceType = kServiceKorea;
}

TEST(LanguageService, CharsetTables) {
    struct Case {
        uint16_t langId;
        int charset;
        int codePage;
    };
    const Case cases[] = {
        {0x0411, 128, 932},  {0x0412, 129, 949},  {0x0804, 134, 936},  {0x0404, 136, 950},
        {0x0408, 161, 1253}, {0x041F, 162, 1254}, {0x042A, 163, 1258}, {0x040D, 177, 1255},
        {0x0401, 178, 1256}, {0x0425, 186, 1257}, {0x0419, 204, 1251}, {0x041E, 222, 874},
        {0x0415, 238, 1250}, {0x0409, 0, 1252},   {0x040C, 0, 1252},
    };
    // Each row checks two separate lookups that chain through the charset, as in 0x0412 to 129 to
    // 949.
    for (const Case& c : cases) {
        EXPECT_EQ(LangIdToCharset(c.langId), c.charset) << std::hex << c.langId;
        EXPECT_EQ(CharsetToCodePage(c.charset), c.codePage) << c.charset;
    }
    // A charset outside the rows above falls back to 1252, like charset 0.
    EXPECT_EQ(CharsetToCodePage(77), 1252);
}

TEST(LanguageService, CharNextUsesTheGlobalCodePage) {
    SetLanguageEnv({949, false, nullptr});
    CLanguage language;
    const std::string text = kGa + "a";
    // In code page 949 B0 is a lead byte, so the step is 2. In 1252 each byte is a character, and
    // the same object then steps by 1.
    EXPECT_EQ(language.CharNext(text.data(), text.size()), text.data() + 2);
    EXPECT_EQ(language.CharNext(text.data() + 2, 1), text.data() + 3);
    SetLanguageEnv({1252, false, nullptr});
    EXPECT_EQ(language.CharNext(text.data(), text.size()), text.data() + 1);
    SetLanguageEnv({});
    g_serviceType = kServiceKorea;
}

} // namespace
