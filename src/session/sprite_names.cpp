/*
 * Builds the tables that turn job, weapon, shield, accessory, sex and head numbers into parts of
 * sprite and palette names, and answers the lookups in them. BuildSpriteNameTables copies the
 * constant rows below into the session's string vectors, converting their words to code page 949,
 * and asks the data script for the accessory names. It has to run before the getters, since a
 * lookup in an unfilled table yields an empty string. The CGameSessionNameTables methods read the
 * same tables through the global g_session.
 */
#include "session/game_session.h"

#include "app/lua_host.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "session/job_class.h"

#include <iterator>

namespace {

// The sprite folders and files are named in code page 949, as the archives spell them.
std::string Word(const char* utf8) {
    // The literals in this file are UTF-8, so a word that goes into a table without passing
    // through here would not match the archive's spelling. A null pointer gives an empty string.
    return utf8 ? CodePageLiteral(utf8, 949) : std::string();
}

// One job's names. The columns are separate because a job may borrow parts of another: row 63 has
// its own body name, but takes its weapon folder from 어세신, the job of row 12.
struct SpriteRow {
    // The position written in each per-job table. It is used without a range check, so it must lie
    // from 0 to kSpriteIndexCount - 1.
    int index;
    const char* body;
    // Goes into m_imfNames, which GetImfJobName reads. It can differ from the body: row 58 has the
    // body 로드나이트 and the layer 기사.
    const char* layer;
    const char* weaponFolder; // written twice, with a backslash between
    const char* palette;
    const char* otherServicePalette; // under every service type but 0; null: the same
};

// The rows are found by their index field, not by their position, so gaps are allowed: 28 to 50,
// 103 and 163 have no row and keep the novice names. If two rows shared an index, the later one
// would win. A new row above 264 also needs kSpriteIndexCount to be larger than its index.
const SpriteRow kSpriteRows[] = {
    {0, "초보자", "초보자", "초보자", "초보자", nullptr},
    {1, "검사", "검사", "검사", "검사", nullptr},
    {2, "마법사", "마법사", "마법사", "마법사", nullptr},
    {3, "궁수", "궁수", "궁수", "궁수", nullptr},
    {4, "성직자", "성직자", "성직자", "성직자", nullptr},
    {5, "상인", "상인", "상인", "상인", nullptr},
    {6, "도둑", "도둑", "도둑", "도둑", nullptr},
    {7, "기사", "기사", "기사", "기사", nullptr},
    {8, "프리스트", "프리스트", "프리스트", "프리스트", nullptr},
    {9, "위저드", "위저드", "위저드", "위저드", nullptr},
    {10, "제철공", "제철공", "제철공", "제철공", nullptr},
    {11, "헌터", "헌터", "헌터", "헌터", nullptr},
    {12, "어세신", "어세신", "어세신", "어세신", nullptr},
    {13, "페코페코_기사", "페코페코_기사", "페코페코_기사", "페코페코_기사", nullptr},
    {14, "크루세이더", "크루세이더", "크루세이더", "크루", "기사"},
    {15, "몽크", "몽크", "몽크", "몽크", "프리스트"},
    {16, "세이지", "세이지", "세이지", "세이지", "위저드"},
    {17, "로그", "로그", "로그", "로그", "어세신"},
    {18, "연금술사", "연금술사", "연금술사", "연금술사", "제철공"},
    {19, "바드", "바드", "바드", "바드", "헌터"},
    {20, "무희", "무희", "무희", "댄서", "헌터"},
    {21, "신페코크루세이더", "신페코크루세이더", "신페코크루세이더", "페코페코_크루",
     "페코페코_기사"},
    {22, "결혼", "결혼", "결혼", "결혼", nullptr},
    {23, "슈퍼노비스", "초보자", "초보자", "슈퍼노비스", nullptr},
    {24, "건너", "건너", "건너", "건너", "초보자"},
    {25, "닌자", "닌자", "닌자", "닌자", "초보자"},
    {26, "산타", "결혼", "결혼", "프리스트", nullptr},
    {27, "여름", "결혼", "결혼", "프리스트", nullptr},
    {51, "초보자", "초보자", "초보자", "초보자", nullptr},
    {52, "검사", "검사", "검사", "검사", nullptr},
    {53, "마법사", "마법사", "마법사", "마법사", nullptr},
    {54, "궁수", "궁수", "궁수", "궁수", nullptr},
    {55, "성직자", "성직자", "성직자", "성직자", nullptr},
    {56, "상인", "상인", "상인", "상인", nullptr},
    {57, "도둑", "도둑", "도둑", "도둑", nullptr},
    {58, "로드나이트", "기사", "기사", "로드나이트", "기사"},
    {59, "하이프리", "프리스트", "프리스트", "하이프리스트", "프리스트"},
    {60, "하이위저드", "위저드", "위저드", "하이위저드", "위저드"},
    {61, "화이트스미스", "제철공", "제철공", "화이트스미스", "제철공"},
    {62, "스나이퍼", "헌터", "헌터", "스나이퍼", "헌터"},
    {63, "어쌔신크로스", "어세신크로스", "어세신", "어세신크로스", "어세신"},
    {64, "로드페코", "페코페코_기사", "페코페코_기사", "페코로나", "페코페코_기사"},
    {65, "팔라딘", "크루세이더", "크루세이더", "팔라딘", "기사"},
    {66, "챔피온", "몽크", "몽크", "챔피온", "프리스트"},
    {67, "프로페서", "세이지", "세이지", "프로페서", "위저드"},
    {68, "스토커", "로그", "로그", "스토커", "기사"},
    {69, "크리에이터", "연금술사", "연금술사", "크리에이터", "제철공"},
    {70, "클라운", "바드", "바드", "크라운", "헌터"},
    {71, "집시", "무희", "무희", "집시", "헌터"},
    {72, "페코팔라딘", "신페코크루세이더", "신페코크루세이더", "페코팔라", "페코페코_기사"},
    {73, "초보자", "초보자", "초보자", "초보자", nullptr},
    {74, "검사", "검사", "검사", "검사", nullptr},
    {75, "마법사", "마법사", "마법사", "마법사", nullptr},
    {76, "궁수", "궁수", "궁수", "궁수", nullptr},
    {77, "성직자", "성직자", "성직자", "성직자", nullptr},
    {78, "상인", "상인", "상인", "상인", nullptr},
    {79, "도둑", "도둑", "도둑", "도둑", nullptr},
    {80, "기사", "기사", "기사", "기사", nullptr},
    {81, "프리스트", "프리스트", "프리스트", "프리스트", nullptr},
    {82, "위저드", "위저드", "위저드", "위저드", nullptr},
    {83, "제철공", "제철공", "제철공", "제철공", nullptr},
    {84, "헌터", "헌터", "헌터", "헌터", nullptr},
    {85, "어세신", "어세신", "어세신", "어세신", nullptr},
    {86, "페코페코_기사", "페코페코_기사", "페코페코_기사", "페코페코_기사", nullptr},
    {87, "크루세이더", "크루세이더", "크루세이더", "크루", "기사"},
    {88, "몽크", "몽크", "몽크", "몽크", "프리스트"},
    {89, "세이지", "세이지", "세이지", "세이지", "위저드"},
    {90, "로그", "로그", "로그", "로그", "어세신"},
    {91, "연금술사", "연금술사", "연금술사", "연금술사", "제철공"},
    {92, "바드", "바드", "바드", "바드", "헌터"},
    {93, "무희바지", "무희", "무희", "댄서", "헌터"},
    {94, "구페코크루세이더", "신페코크루세이더", "구페코크루세이더", "페코페코_크루",
     "페코페코_기사"},
    {95, "슈퍼노비스", "초보자", "초보자", "슈퍼노비스", nullptr},
    {96, "태권소년", "태권소년", "태권소년", "태권소년", nullptr},
    {97, "권성", "태권소년", "태권소년", "권성", "태권소년"},
    {98, "권성융합", "태권소년", "태권소년", "권성", "태권소년"},
    {99, "소울링커", "위저드", "위저드", "소울링커", "태권소년"},
    {100, "성직자", "성직자", "성직자", "성직자", nullptr},
    {101, "기사", "기사", "기사", "기사", nullptr},
    {102, "세이지", "세이지", "세이지", "위저드", nullptr},
    {104, "룬나이트", "기사", "기사", "룬나이트", nullptr},
    {105, "워록", "위저드", "위저드", "워록", nullptr},
    {106, "레인져", "헌터", "헌터", "레인저", nullptr},
    {107, "아크비숍", "프리스트", "프리스트", "아크비숍", nullptr},
    {108, "미케닉", "마도기어", "제철공", "미케닉", nullptr},
    {109, "길로틴크로스", "어세신크로스", "어세신", "길로틴크로스", nullptr},
    {110, "룬나이트", "기사", "기사", "룬나이트", nullptr},
    {111, "워록", "위저드", "위저드", "워록", nullptr},
    {112, "레인져", "헌터", "헌터", "레인저", nullptr},
    {113, "아크비숍", "프리스트", "프리스트", "아크비숍", nullptr},
    {114, "미케닉", "마도기어", "제철공", "미케닉", nullptr},
    {115, "길로틴크로스", "어세신크로스", "어세신", "길로틴크로스", nullptr},
    {116, "가드", "크루세이더", "크루세이더", "로얄가드", nullptr},
    {117, "소서러", "프로페서", "세이지", "소서러", nullptr},
    {118, "민스트럴", "바드", "바드", "민스트럴", nullptr},
    {119, "원더러", "무희", "무희", "원더러", nullptr},
    {120, "슈라", "몽크", "몽크", "슈라", nullptr},
    {121, "제네릭", "연금술사", "연금술사", "제네릭", nullptr},
    {122, "쉐도우체이서", "로그", "로그", "쉐도우체이서", nullptr},
    {123, "가드", "가드", "크루세이더", "로얄가드", nullptr},
    {124, "소서러", "프로페서", "세이지", "소서러", nullptr},
    {125, "민스트럴", "바드", "바드", "민스트럴", nullptr},
    {126, "원더러", "무희", "무희", "원더러", nullptr},
    {127, "슈라", "몽크", "몽크", "슈라", nullptr},
    {128, "제네릭", "연금술사", "연금술사", "제네릭", nullptr},
    {129, "쉐도우체이서", "로그", "로그", "쉐도우체이서", nullptr},
    {130, "룬나이트쁘띠", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {131, "룬나이트쁘띠", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {132, "그리폰가드", "신페코크루세이더", "신페코크루세이더", "그리폰로얄", nullptr},
    {133, "그리폰가드", "신페코크루세이더", "신페코크루세이더", "그리폰로얄", nullptr},
    {134, "레인져늑대", "레인져늑대", "레인져늑대", "울프레인저", nullptr},
    {135, "레인져늑대", "레인져늑대", "레인져늑대", "울프레인저", nullptr},
    {136, "마도기어", "제철공", "마도기어", "미케닉", nullptr},
    {137, "마도기어", "제철공", "마도기어", "미케닉", nullptr},
    {138, "룬나이트쁘띠2", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {139, "룬나이트쁘띠2", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {140, "룬나이트쁘띠3", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {141, "룬나이트쁘띠3", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {142, "룬나이트쁘띠4", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {143, "룬나이트쁘띠4", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {144, "룬나이트쁘띠5", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {145, "룬나이트쁘띠5", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {146, "룬나이트", "기사", "기사", "룬나이트", nullptr},
    {147, "워록", "위저드", "위저드", "워록", nullptr},
    {148, "레인져", "헌터", "헌터", "레인저", nullptr},
    {149, "아크비숍", "프리스트", "프리스트", "아크비숍", nullptr},
    {150, "미케닉", "마도기어", "제철공", "미케닉", nullptr},
    {151, "길로틴크로스", "어세신크로스", "어세신", "길로틴크로스", nullptr},
    {152, "가드", "가드", "크루세이더", "로얄가드", nullptr},
    {153, "소서러", "프로페서", "세이지", "소서러", nullptr},
    {154, "민스트럴", "바드", "바드", "민스트럴", nullptr},
    {155, "원더러", "무희", "무희", "원더러", nullptr},
    {156, "슈라", "몽크", "몽크", "슈라", nullptr},
    {157, "제네릭", "연금술사", "연금술사", "제네릭", nullptr},
    {158, "쉐도우체이서", "로그", "로그", "쉐도우체이서", nullptr},
    {159, "룬나이트쁘띠", "페코페코_기사", "페코페코_기사", "룬드래곤", nullptr},
    {160, "그리폰가드", "신페코크루세이더", "신페코크루세이더", "그리폰로얄", nullptr},
    {161, "레인져늑대", "레인져늑대", "레인져늑대", "울프레인저", nullptr},
    {162, "마도기어", "제철공", "마도기어", "미케닉", nullptr},
    {164, "두꺼비닌자", "페코페코_기사", "닌자", "닌자", nullptr},
    {165, "페코건너", "페코페코_기사", "건너", "건너", nullptr},
    {166, "페코검사", "페코페코_기사", "검사", "검사", nullptr},
    {167, "두꺼비소울링커", "페코페코_기사", "위저드", "태권소년", nullptr},
    {168, "화이트스미스멧돼지", "페코페코_기사", "제철공", "화이트스미스", nullptr},
    {169, "상인멧돼지", "페코페코_기사", "상인", "상인", nullptr},
    {170, "제네릭멧돼지", "페코페코_기사", "연금술사", "제네릭", nullptr},
    {171, "크리에이터멧돼지", "페코페코_기사", "연금술사", "크리에이터", nullptr},
    {172, "타조궁수", "페코페코_기사", "궁수", "궁수", nullptr},
    {173, "권성포링", "페코페코_기사", "태권소년", "권성", nullptr},
    {174, "노비스포링", "페코페코_기사", "초보자", "초보자", nullptr},
    {175, "몽크알파카", "페코페코_기사", "몽크", "몽크", nullptr},
    {176, "복사알파카", "페코페코_기사", "성직자", "성직자", nullptr},
    {177, "슈라알파카", "페코페코_기사", "몽크", "슈라", nullptr},
    {178, "슈퍼노비스포링", "페코페코_기사", "초보자", "슈퍼노비스", nullptr},
    {179, "아크비숍알파카", "페코페코_기사", "프리스트", "아크비숍", nullptr},
    {180, "여우마법사", "페코페코_기사", "마법사", "마법사", nullptr},
    {181, "여우세이지", "페코페코_기사", "세이지", "세이지", nullptr},
    {182, "여우소서러", "페코페코_기사", "세이지", "소서러", nullptr},
    {183, "여우워록", "페코페코_기사", "위저드", "워록", nullptr},
    {184, "여우위저드", "페코페코_기사", "위저드", "위저드", nullptr},
    {185, "여우프로페서", "페코페코_기사", "세이지", "프로페서", nullptr},
    {186, "여우하이위저드", "페코페코_기사", "위저드", "하이위저드", nullptr},
    {187, "연금술사멧돼지", "페코페코_기사", "연금술사", "연금술사", nullptr},
    {188, "제철공멧돼지", "페코페코_기사", "제철공", "제철공", nullptr},
    {189, "챔피온알파카", "페코페코_기사", "몽크", "챔피온", nullptr},
    {190, "켈베로스길로틴크로스", "페코페코_기사", "어세신", "길로틴크로스", nullptr},
    {191, "켈베로스도둑", "페코페코_기사", "도둑", "도둑", nullptr},
    {192, "켈베로스로그", "페코페코_기사", "로그", "로그", nullptr},
    {193, "켈베로스쉐도우체이서", "페코페코_기사", "로그", "쉐도우체이서", nullptr},
    {194, "켈베로스스토커", "페코페코_기사", "로그", "스토커", nullptr},
    {195, "켈베로스어쎄신", "페코페코_기사", "어세신", "어세신", nullptr},
    {196, "켈베로스어쎄신크로스", "페코페코_기사", "어세신", "어세신크로스", nullptr},
    {197, "타조무희", "페코페코_기사", "무희", "댄서", nullptr},
    {198, "타조민스트럴", "페코페코_기사", "바드", "민스트럴", nullptr},
    {199, "타조바드", "페코페코_기사", "바드", "바드", nullptr},
    {200, "타조스나이퍼", "페코페코_기사", "헌터", "스나이퍼", nullptr},
    {201, "타조원더러", "페코페코_기사", "무희", "원더러", nullptr},
    {202, "타조짚시", "페코페코_기사", "무희", "집시", nullptr},
    {203, "타조크라운", "페코페코_기사", "바드", "크라운", nullptr},
    {204, "타조헌터", "페코페코_기사", "헌터", "헌터", nullptr},
    {205, "태권소년포링", "페코페코_기사", "태권소년", "태권소년", nullptr},
    {206, "프리스트알파카", "페코페코_기사", "프리스트", "프리스트", nullptr},
    {207, "하이프리스트알파카", "페코페코_기사", "프리스트", "하이프리스트", nullptr},
    {208, "노비스포링", "페코페코_기사", "초보자", "초보자", nullptr},
    {209, "페코검사", "페코페코_기사", "검사", "검사", nullptr},
    {210, "여우마법사", "페코페코_기사", "마법사", "마법사", nullptr},
    {211, "타조궁수", "페코페코_기사", "궁수", "궁수", nullptr},
    {212, "복사알파카", "페코페코_기사", "성직자", "성직자", nullptr},
    {213, "상인멧돼지", "페코페코_기사", "상인", "상인", nullptr},
    {214, "타조헌터", "페코페코_기사", "헌터", "헌터", nullptr},
    {215, "켈베로스어쎄신", "페코페코_기사", "어세신", "어세신", nullptr},
    {216, "몽크알파카", "페코페코_기사", "몽크", "몽크", nullptr},
    {217, "여우세이지", "페코페코_기사", "세이지", "세이지", nullptr},
    {218, "켈베로스로그", "페코페코_기사", "로그", "로그", nullptr},
    {219, "연금술사멧돼지", "페코페코_기사", "연금술사", "연금술사", nullptr},
    {220, "타조바드", "페코페코_기사", "바드", "바드", nullptr},
    {221, "타조무희", "페코페코_기사", "무희", "댄서", nullptr},
    {222, "슈퍼노비스포링", "페코페코_기사", "초보자", "슈퍼노비스", nullptr},
    {223, "여우워록", "페코페코_기사", "위저드", "워록", nullptr},
    {224, "아크비숍알파카", "페코페코_기사", "프리스트", "아크비숍", nullptr},
    {225, "켈베로스길로틴크로스", "페코페코_기사", "어세신", "길로틴크로스", nullptr},
    {226, "여우소서러", "페코페코_기사", "세이지", "소서러", nullptr},
    {227, "타조민스트럴", "페코페코_기사", "바드", "민스트럴", nullptr},
    {228, "타조원더러", "페코페코_기사", "무희", "원더러", nullptr},
    {229, "슈라알파카", "페코페코_기사", "몽크", "슈라", nullptr},
    {230, "제네릭멧돼지", "페코페코_기사", "연금술사", "제네릭", nullptr},
    {231, "켈베로스도둑", "페코페코_기사", "도둑", "도둑", nullptr},
    {232, "켈베로스쉐도우체이서", "페코페코_기사", "로그", "쉐도우체이서", nullptr},
    {233, "노비스포링", "페코페코_기사", "초보자", "초보자", nullptr},
    {234, "페코검사", "페코페코_기사", "검사", "검사", nullptr},
    {235, "여우마법사", "페코페코_기사", "마법사", "마법사", nullptr},
    {236, "타조궁수", "페코페코_기사", "궁수", "궁수", nullptr},
    {237, "복사알파카", "페코페코_기사", "성직자", "성직자", nullptr},
    {238, "상인멧돼지", "페코페코_기사", "상인", "상인", nullptr},
    {239, "켈베로스도둑", "페코페코_기사", "도둑", "도둑", nullptr},
    {240, "슈퍼노비스", "초보자", "초보자", "슈퍼노비스", nullptr},
    {241, "슈퍼노비스", "초보자", "초보자", "슈퍼노비스", nullptr},
    {242, "슈퍼노비스포링", "페코페코_기사", "초보자", "슈퍼노비스", nullptr},
    {243, "슈퍼노비스포링", "페코페코_기사", "초보자", "슈퍼노비스", nullptr},
    {244, "프리스트알파카", "페코페코_기사", "프리스트", "프리스트", nullptr},
    {245, "여우위저드", "페코페코_기사", "위저드", "위저드", nullptr},
    {246, "제철공멧돼지", "페코페코_기사", "제철공", "제철공", nullptr},
    {247, "미케닉멧돼지", "마도기어", "제철공", "미케닉", nullptr},
    {248, "타조레인져", "헌터", "헌터", "레인저", nullptr},
    {249, "사자기사", "기사", "기사", "기사", nullptr},
    {250, "사자로드나이트", "기사", "기사", "기사", nullptr},
    {251, "사자로얄가드", "크루세이더", "크루세이더", "로얄가드", nullptr},
    {252, "사자룬나이트", "기사", "기사", "룬나이트", nullptr},
    {253, "사자크루세이더", "크루세이더", "크루세이더", "크루", nullptr},
    {254, "사자팔라딘", "크루세이더", "크루세이더", "팔라딘", nullptr},
    {255, "미케닉멧돼지", "마도기어", "제철공", "미케닉", nullptr},
    {256, "타조레인져", "헌터", "헌터", "레인저", nullptr},
    {257, "사자기사", "기사", "기사", "기사", nullptr},
    {258, "사자로얄가드", "크루세이더", "크루세이더", "로얄가드", nullptr},
    {259, "사자룬나이트", "기사", "기사", "룬나이트", nullptr},
    {260, "사자크루세이더", "크루세이더", "크루세이더", "크루", nullptr},
    {261, "kagerou", "닌자", "kagerou", "닌자", nullptr},
    {262, "oboro", "닌자", "oboro", "닌자", nullptr},
    {263, "frog_kagerou", "닌자", "kagerou", "닌자", nullptr},
    {264, "frog_oboro", "닌자", "oboro", "닌자", nullptr},
};

// Head style -> head number; styles 13 to 27 are their own number, the rest "2".
const char* const kMaleHeads[] = {"2", "2", "1", "7",  "5",  "4", "3",
                                  "6", "8", "9", "10", "12", "11"};
// Differs from the male list from style 2 on, so the sex has to be known before a style can be
// turned into a number: style 2 is head "1" for sex 1 and head "4" for sex 0.
const char* const kFemaleHeads[] = {"2", "2",  "4",  "7", "1",  "5", "3",
                                    "6", "12", "10", "9", "11", "8"};

// The position is the weapon number given to GetWeaponSuffix, so entries must not be reordered,
// and repeated words are needed to keep the later ones in place. Numbers 0 and 24 have no suffix.
// The entries 25 to 30 name a pair of weapons, one word after the other: 28 is "_단검_검".
const char* const kWeaponSuffixes[] = {
    "",
    "_단검",
    "_검",
    "_검",
    "_창",
    "_창",
    "_도끼",
    "_도끼",
    "_클럽",
    "_클럽",
    "_롯드",
    "_활",
    "_너클",
    "_악기",
    "_채찍",
    "_책",
    "_카타르_카타르",
    "_권총",
    "_기관총",
    "_기관총",
    "_기관총",
    "_기관총",
    "_수리검",
    "_롯드",
    "",
    "_단검_단검",
    "_검_검",
    "_도끼_도끼",
    "_단검_검",
    "_단검_도끼",
    "_검_도끼",
};
// Stops the build when an entry is added or lost, which would shift the suffixes after it. It
// can't notice two entries that were swapped.
static_assert(std::size(kWeaponSuffixes) == 31);

// Indexed by shield number, 0 to 4, with 0 for no shield.
const char* const kShieldSuffixes[] = {"", "_가드", "_버클러", "_쉴드", "_미러쉴드"};

// Size of both head tables. Styles 28 to 99 therefore give "2", while 100 and above lie outside
// the table and give an empty string.
constexpr int kHeadStyles = 100;
// Accessory ids run from 0 to 999. A larger id gets no name, even if the data script knows one,
// because the script is asked only within this range.
constexpr int kAccessoryCount = 1000;

// The bounds check shared by the lookups. The sign is tested before the cast, as a negative index
// would otherwise turn into a huge size_t. An index outside the table gives an empty string, which
// a caller can't tell from an entry that is itself empty, such as weapon number 0.
std::string EntryOf(const std::vector<std::string>& table, int index) {
    return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : std::string();
}

// Taking the list as a reference to an array of exactly 13 makes a list of another length fail to
// compile, so the loop below can't read past its end.
void FillHeads(std::vector<std::string>& table, const char* const (&fixed)[13]) {
    // The default goes in first, and the two loops then overwrite styles 0 to 27. In the other
    // order, assign would wipe them out.
    table.assign(kHeadStyles, "2");
    for (int i = 0; i < 13; ++i)
        table[size_t(i)] = fixed[i];
    // Style 13 becomes "13" and style 27 becomes "27", the same for both sexes.
    for (int i = 13; i <= 27; ++i)
        table[size_t(i)] = std::to_string(i);
}

} // namespace

// Fills the tables anew on each call: assign, clear and the list assignment drop the old contents,
// so calling it again doesn't make them grow. The script host must be able to answer ReqAccName by
// then, or the accessories keep their default name.
void CGameSession::BuildSpriteNameTables() {
    const std::string novice = Word("초보자");
    // Sizing the table before the loop is what makes the indexed writes valid. Index 103, for
    // example, has no row and stays 초보자.
    m_bodySprNames.assign(kSpriteIndexCount, novice);
    for (const SpriteRow& r : kSpriteRows)
        m_bodySprNames[size_t(r.index)] = Word(r.body);
    m_imfNames.assign(kSpriteIndexCount, novice);
    for (const SpriteRow& r : kSpriteRows)
        m_imfNames[size_t(r.index)] = Word(r.layer);
    // The order matters: 0 is female and 1 is male, the same numbers that GetHeadName compares
    // with.
    m_sexNames = {Word("여"), Word("남")};
    FillHeads(m_maleHeadNums, kMaleHeads);
    FillHeads(m_femaleHeadNums, kFemaleHeads);

    // Ids that the script doesn't name keep this default, so a worn accessory still has a name to
    // show.
    m_accessoryNames.assign(kAccessoryCount, Word("_병아리모자"));
    // Id 0 stands for no accessory and must have no name. The loop starts at 1 so that the script
    // can't fill it.
    m_accessoryNames[0].clear();
    for (int id = 1; id < kAccessoryCount; ++id) {
        // Set back to null for each id, so that a call that leaves it unset can't pass on the
        // pointer of the id before.
        const char* name = nullptr;
        // Both the result of the call and the pointer are tested, because a std::string must not
        // be assigned from null. The script's text is copied at once and doesn't go through Word,
        // so its bytes are stored as they come.
        if (LuaCall(m_luaHost, DataScript::ReqAccName, "d>s", id, &name) && name)
            m_accessoryNames[size_t(id)] = name;
    }

    // The default has the same doubled form as the rows, 초보자\초보자, so readers needn't treat
    // unlisted jobs differently.
    m_weaponSprFolders.assign(kSpriteIndexCount, novice + "\\" + novice);
    for (const SpriteRow& r : kSpriteRows) {
        // Converted once and used for both halves. Row 108 gives 제철공\제철공, although its body is 미케닉
        // and its layer is 마도기어.
        const std::string folder = Word(r.weaponFolder);
        m_weaponSprFolders[size_t(r.index)] = folder + "\\" + folder;
    }
    // This table grows by push_back, so without the clear a second build would append another 31
    // entries behind the first.
    m_weaponSuffixes.clear();
    for (const char* s : kWeaponSuffixes)
        m_weaponSuffixes.push_back(Word(s));
    m_bodyPalNames.assign(kSpriteIndexCount, novice);
    for (const SpriteRow& r : kSpriteRows) {
        // The other column counts only when the service isn't Korea and the row has one. Row 14
        // gives 크루 for Korea and 기사 elsewhere, while row 7 has null there and gives 기사 everywhere.
        const char* palette = g_serviceType != kServiceKorea && r.otherServicePalette
                                  ? r.otherServicePalette
                                  : r.palette;
        // Only the chosen name is stored. If g_serviceType changes after this, the table keeps the
        // old choice until it is built again.
        m_bodyPalNames[size_t(r.index)] = Word(palette);
    }
    // Cleared for the same reason as the weapon suffixes. Both tables are filled in array order,
    // so that the position stays the number.
    m_shieldSuffixes.clear();
    for (const char* s : kShieldSuffixes)
        m_shieldSuffixes.push_back(Word(s));
}

// Returns a copy, so the caller's string stays valid when the tables are rebuilt.
std::string CGameSession::GetBodyName(int index) const {
    return EntryOf(m_bodySprNames, index);
}
// Reads the layer column, not the body column: index 23 gives 초보자 here, but 슈퍼노비스 from
// GetBodyName.
std::string CGameSession::GetImfJobName(int index) const {
    return EntryOf(m_imfNames, index);
}
// Index 0 gives 여 and 1 gives 남. Other values give an empty string, not one of the two.
std::string CGameSession::GetSexName(int index) const {
    return EntryOf(m_sexNames, index);
}
// The suffix brings its own leading underscore, so the caller must not add one. Number 11 gives
// "_활".
std::string CGameSession::GetWeaponSuffix(int index) const {
    return EntryOf(m_weaponSuffixes, index);
}
// An empty result means id 0, an id out of range, or a name that the script gave as empty.
std::string CGameSession::GetAccessoryName(int index) const {
    return EntryOf(m_accessoryNames, index);
}
// Numbers from 5 up give an empty string, just like 0, so an unknown shield looks like no shield
// to the caller.
std::string CGameSession::GetShieldSuffix(int index) const {
    return EntryOf(m_shieldSuffixes, index);
}

// Like the methods after it, this reads g_session at the time of the call, so it sees a rebuilt
// table at once.
std::string CGameSessionNameTables::GetSexName(int sex) const {
    return g_session.GetSexName(sex);
}
std::string CGameSessionNameTables::GetBodyName(int job) const {
    return g_session.GetBodyName(job);
}
// The head depends on both arguments: style 3 is "7" for either sex, but style 4 is "5" for sex 1
// and "1" for sex 0. An unknown sex gives an empty string and doesn't fall back to one of the
// tables.
std::string CGameSessionNameTables::GetHeadName(int sex, int head) const {
    if (sex == 1)
        return EntryOf(g_session.m_maleHeadNums, head);
    if (sex == 0)
        return EntryOf(g_session.m_femaleHeadNums, head);
    return {};
}
std::string CGameSessionNameTables::GetAccessoryName(int accessory) const {
    return g_session.GetAccessoryName(accessory);
}
std::string CGameSessionNameTables::GetShieldName(int shield) const {
    return g_session.GetShieldSuffix(shield);
}
// Returns only the suffix of the weapon. The folder that belongs to the job comes from
// GetJobWeaponName.
std::string CGameSessionNameTables::GetWeaponName(int weapon) const {
    return g_session.GetWeaponSuffix(weapon);
}
// The result already holds the folder twice with the backslash between, so it must not be doubled
// again.
std::string CGameSessionNameTables::GetJobWeaponName(int job) const {
    return EntryOf(g_session.m_weaponSprFolders, job);
}
// The service type was taken into account when the table was built, so it isn't looked at here.
std::string CGameSessionNameTables::GetBodyPaletteName(int job) const {
    return EntryOf(g_session.m_bodyPalNames, job);
}
std::string CGameSessionNameTables::GetImfName(int job) const {
    return g_session.GetImfJobName(job);
}
// Number 0 is answered first, so the job rule is asked only about a real shield.
bool CGameSessionNameTables::IsShieldShown(int job, int shield) const {
    return shield != 0 && CanJobHoldShield(job, shield);
}
// The leading :: picks the free function of the same name. Without it the call would find this
// method and recurse without end.
int CGameSessionNameTables::GetAlternateBodyJob(int job) const {
    return ::GetAlternateBodyJob(job);
}
