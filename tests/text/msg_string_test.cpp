#include "text/msg_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/client_locale.h"
#include "support/fake_language_host.h"
#include "support/fake_text_files.h"
#include "text/language.h"
#include "text/language_env.h"

namespace {

class MsgString : public ::testing::Test {
protected:
    void TearDown() override {
        SetLanguageEnv({});
        g_serviceType = kServiceKorea;
        SetGm2AccountIds({});
    }
    FakeLanguageHost host;
    FakeTextFiles files;
};

// Runs first in this program: nothing has loaded the table yet.
TEST_F(MsgString, AEveryEntryIsNoMsgBeforeLoading) {
    EXPECT_STREQ(GetMsgStr(0), "NO MSG");
    EXPECT_STREQ(GetMsgStr(2097), "NO MSG");
}

TEST_F(MsgString, OutOfRangeIds) {
    EXPECT_STREQ(GetMsgStr(2098), "NO MSG : 2098");
    EXPECT_STREQ(GetMsgStr(-1), "NO MSG : -1");
    EXPECT_STREQ(GetMsgStrRaw(2098), "NO MSG");
    EXPECT_STREQ(GetMsgStrRaw(-1), "NO MSG");
}

TEST_F(MsgString, KoreanServiceUsesBuiltInTextsWithoutTheFile) {
    SetLanguageEnv({949, false, nullptr});
    LoadMsgStringTable();
    EXPECT_STREQ(GetMsgStr(1),
                 "\xBC\xAD\xB9\xF6 \xBF\xAC\xB0\xE1 \xBD\xC7\xC6\xD0"); // 서버 연결 실패
    EXPECT_STREQ(GetMsgStr(33), "/h or /help: \xB8\xED\xB7\xC9\xBE\xEE \xC0\xCF\xB6\xF7");
    EXPECT_STREQ(GetMsgStr(692), "");
    EXPECT_STREQ(GetMsgStr(6), "NO MSG"); // no built-in text, no file
}

// Texts of the mail, party, friend, memorial dungeon, cash shop and item notices, one or two from
// each family: a Korean player without a data-folder table reads them, not "NO MSG".
TEST_F(MsgString, KoreanServiceKnowsTheNoticeTextsOfTheZonePackets) {
    SetLanguageEnv({949, false, nullptr});
    LoadMsgStringTable();
    const struct {
        int id;
        const char* text;
    } rows[] = {
        // 새 메일이 도착하였습니다.
        {1101, "\xBB\xF5 \xB8\xDE\xC0\xCF\xC0\xCC "
               "\xB5\xB5\xC2\xF8\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9."},
        // 파티장 권한이 없어 파티원을 소환하지 못했습니다.
        {1221, "\xC6\xC4\xC6\xBC\xC0\xE5 \xB1\xC7\xC7\xD1\xC0\xCC \xBE\xF8\xBE\xEE "
               "\xC6\xC4\xC6\xBC\xBF\xF8\xC0\xBB \xBC\xD2\xC8\xAF\xC7\xCF\xC1\xF6 "
               "\xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9."},
        // (%s)님과 친구가 되셨습니다.
        {821,
         "(%s)\xB4\xD4\xB0\xFA \xC4\xA3\xB1\xB8\xB0\xA1 \xB5\xC7\xBC\xCC\xBD\xC0\xB4\xCF\xB4\xD9."},
        // 메모리얼 던전 예약이 취소되었습니다.
        {1345, "\xB8\xDE\xB8\xF0\xB8\xAE\xBE\xF3 \xB4\xF8\xC0\xFC \xBF\xB9\xBE\xE0\xC0\xCC "
               "\xC3\xEB\xBC\xD2\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9."},
        // " 캐시가 부족합니다.", with its leading blank
        {1254, " \xC4\xB3\xBD\xC3\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD5\xB4\xCF\xB4\xD9."},
        // %s 아이템은 거래가 불가능 합니다.
        {2087, "%s \xBE\xC6\xC0\xCC\xC5\xDB\xC0\xBA \xB0\xC5\xB7\xA1\xB0\xA1 "
               "\xBA\xD2\xB0\xA1\xB4\xC9 \xC7\xD5\xB4\xCF\xB4\xD9."},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(GetMsgStr(row.id), row.text) << row.id;
}

// Labels of the pet, homunculus, mercenary and monster information windows, the memorial dungeon
// window and the replay windows.
TEST_F(MsgString, KoreanServiceKnowsTheLabelsOfTheInformationAndReplayWindows) {
    SetLanguageEnv({949, false, nullptr});
    LoadMsgStringTable();
    const struct {
        int id;
        const char* text;
    } rows[] = {
        {409, "HP"},
        {444, "\xF1\xE9"},                 // 中
        {585, "\xB8\xB8\xBA\xB9\xB5\xB5"}, // 만복도
        {1187, "Kill"},
        {1336, "\xB8\xDE\xB8\xF0\xB8\xAE\xBE\xF3 \xB4\xF8\xC0\xFC"}, // 메모리얼 던전
        {1969, "No Replay File."},
        {1979, "Input FileName -> Start"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(GetMsgStr(row.id), row.text) << row.id;
}

// The questions and refusals of the party board and the messenger window.
TEST_F(MsgString, KoreanServiceKnowsTheBoxesOfThePartyBoardAndTheMessenger) {
    SetLanguageEnv({949, false, nullptr});
    LoadMsgStringTable();
    // 파티장만이 파티광고를 등록할수있습니다.
    EXPECT_STREQ(
        GetMsgStr(2047),
        "\xC6\xC4\xC6\xBC\xC0\xE5\xB8\xB8\xC0\xCC \xC6\xC4\xC6\xBC\xB1\xA4\xB0\xED\xB8\xA6 "
        "\xB5\xEE\xB7\xCF\xC7\xD2\xBC\xF6\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.");
    // 정말 탈퇴하시겠습니까?
    EXPECT_STREQ(
        GetMsgStr(357),
        "\xC1\xA4\xB8\xBB \xC5\xBB\xC5\xF0\xC7\xCF\xBD\xC3\xB0\xDA\xBD\xC0\xB4\xCF\xB1\xEE?");
}

// The built-in texts win over the file's; the file gives only the ids they lack.
TEST_F(MsgString, KoreanServiceFillsTheIdsWithoutBuiltInTextFromTheFile) {
    SetLanguageEnv({949, false, nullptr});
    files.Add("msgStringTable.txt",
              "zero#\r\none#\r\ntwo#\r\nthree#\r\nfour#\r\nfive#\r\nsix#\r\n#\r\n");
    LoadMsgStringTable();
    EXPECT_EQ(files.reads.back(), "msgStringTable.txt");
    EXPECT_STREQ(GetMsgStr(1),
                 "\xBC\xAD\xB9\xF6 \xBF\xAC\xB0\xE1 \xBD\xC7\xC6\xD0"); // 서버 연결 실패
    EXPECT_STREQ(GetMsgStr(6), "six");
    EXPECT_STREQ(GetMsgStr(7),
                 "\xC0\xD4\xB7\xC2\xC7\xCF\xBD\xC5 \xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB0\xA1 "
                 "\xBF\xC3\xB9\xD9\xB8\xA3\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.");
    EXPECT_STREQ(GetMsgStr(8), "NO MSG"); // past the file's rows
}

TEST_F(MsgString, FileEntriesByOrder) {
    CLanguage language;
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, &language});
    files.Add("english\\msgStringTable.txt", "A#\r\n//B#\r\n#\r\nC\r\nD#");
    LoadMsgStringTable();
    EXPECT_EQ(files.reads.back(), "english\\msgStringTable.txt");
    EXPECT_STREQ(GetMsgStr(0), "A");
    EXPECT_STREQ(GetMsgStr(1), "");
    EXPECT_STREQ(GetMsgStr(2), "D");
    EXPECT_STREQ(GetMsgStr(3), "NO MSG");
    EXPECT_STREQ(GetMsgStrRaw(2), "D");
}

TEST_F(MsgString, MissingFileLeavesNoMsg) {
    CLanguage language;
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, &language});
    LoadMsgStringTable();
    EXPECT_STREQ(GetMsgStr(0), "NO MSG");
}

TEST_F(MsgString, CharsetPrefixWithTheTextMark) {
    host.userLangId = 0x041F; // Turkish: charset 162
    CLanguage language;
    g_serviceType = kServiceGermany;
    SetLanguageEnv({0, true, &language});
    files.Add("turkish\\msgStringTable.txt", "Hello#\r\n/who#\r\n");
    LoadMsgStringTable();
    EXPECT_STREQ(GetMsgStr(0), "|a2Hello");
    EXPECT_STREQ(GetMsgStr(0), "|a2Hello");
    EXPECT_STREQ(GetMsgStr(1), "/who");
    EXPECT_STREQ(GetMsgStr(2), "NO MSG");
    EXPECT_STREQ(GetMsgStrRaw(0), "Hello");
}

TEST_F(MsgString, UaeRebuildsThePrefixOnEveryCall) {
    host.userLangId = 0x0401;
    CLanguage language;
    g_serviceType = kServiceUae;
    SetLanguageEnv({1256, true, &language});
    files.Add("english\\msgStringTable.txt", "Hi#\r\n");
    language.SetLanguageFolder("english\\");
    LoadMsgStringTable();
    EXPECT_STREQ(GetMsgStr(0), "|00Hi"); // user language 9 (English) after construction
    language.SetUserLangId(1);
    EXPECT_STREQ(GetMsgStr(0), "|b2Hi");
}

TEST_F(MsgString, OperatorAccountsOnlyOnTheKoreanService) {
    SetGm2AccountIds({100, 200});
    SetLanguageEnv({949, false, nullptr});
    EXPECT_TRUE(IsGm2Aid(200));
    EXPECT_FALSE(IsGm2Aid(300));
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, nullptr});
    EXPECT_FALSE(IsGm2Aid(200));
}

TEST_F(MsgString, MirrorLettersIsItsOwnInverse) {
    SetLanguageEnv({949, false, nullptr});
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    std::string text = all;
    MirrorLetters(text.data());
    EXPECT_NE(text, all);
    EXPECT_EQ(text[0], all[0]); // control bytes stay
    MirrorLetters(text.data());
    EXPECT_EQ(text, all);
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, nullptr});
    MirrorLetters(text.data());
    EXPECT_EQ(text, all);
}

} // namespace
