/*
 * Writes job names into g_session.m_jobNames from a table of job ranges, services and name
 * sources. ApplyJobNameOverrides walks the rows from top to bottom, Applies decides whether a row
 * counts for the current service and sex, and SetJobName stores the name. A later row overwrites
 * an earlier one for the same job. The service type and the sex must be set before the call, and
 * another call is needed after either changes.
 */
#include "login/job_name_overrides.h"

#include <string>

#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_string.h"

namespace {

// Which services a row applies to.
enum class Services {
    kAll,
    kKorea,       // service type 0
    kNotKorea,    // every other service type
    kLocalised,   // 5, 6 and 12, only for a sex of 0 or 1
    kBrazil,      // 12, both sexes
    kBrazilBySex, // 12, only for a sex of 0 or 1
    kGermany,     // 10
};

// A name source: a message number (counting up along the row's jobs) or a fixed text; a row
// side with neither leaves that sex's name alone.
struct Source {
    int msg = 0;
    const char* text = nullptr;
    int codePage = 0; // a Korean text is written in UTF-8 and held in this code page
};

// Both ends of the job range are included, so a single job has first equal to last.
struct Row {
    Services services;
    int first;
    int last;
    Source male;
    Source female;
};

// Number 0 can't be used here, because it marks a source without a message.
constexpr Source Msg(int msg) {
    return Source{msg, nullptr, 0};
}
// Code page 0 passes the text on byte for byte, with no conversion.
constexpr Source Text(const char* text) {
    return Source{0, text, 0};
}
// The 949 sends the text through CodePageLiteral before it is stored.
constexpr Source Korean(const char* text) {
    return Source{0, text, 949};
}
// Used where a job belongs to one sex only: job 19 is renamed for males and job 20 for females,
// and the other side keeps its name.
constexpr Source kNone{};

// Order matters. Outside Korea job 4046 first gets the TaeKwon text, which the localised and
// German rows further down then replace with message 1117 or 1118. Ranges are split where the
// numbers stop counting up: jobs 1 to 12 take 862 to 873 for males, but job 13 goes back to 868,
// the number job 7 has.
constexpr Row kRows[] = {
    {Services::kKorea, 4046, 4046, Korean("태권소년"), Korean("태권소녀")},
    {Services::kKorea, 4047, 4047, Korean("拳聖"), Korean("拳聖")},
    {Services::kKorea, 4048, 4048, Korean("拳聖"), Korean("拳聖")},
    {Services::kKorea, 4049, 4049, Korean("소울링커"), Korean("소울링커")},
    {Services::kNotKorea, 4046, 4046, Text("TaeKwon Boy"), Text("TaeKwon Girl")},
    {Services::kAll, 4050, 4050, Text("Bongun"), Text("Munak")},

    {Services::kLocalised, 0, 0, Msg(861), Msg(874)},
    {Services::kLocalised, 1, 12, Msg(862), Msg(875)},
    {Services::kLocalised, 13, 13, Msg(868), Msg(881)},
    {Services::kLocalised, 14, 18, Msg(958), Msg(964)},
    {Services::kLocalised, 19, 19, Msg(963), kNone},
    {Services::kLocalised, 20, 20, kNone, Msg(969)},
    {Services::kLocalised, 21, 21, Msg(958), Msg(964)},
    {Services::kLocalised, 23, 23, Msg(1115), Msg(1116)},
    {Services::kLocalised, 4001, 4007, Msg(970), Msg(977)},
    {Services::kLocalised, 4008, 4013, Msg(984), Msg(990)},
    {Services::kLocalised, 4014, 4014, Msg(984), Msg(990)},
    {Services::kLocalised, 4015, 4019, Msg(996), Msg(1002)},
    {Services::kLocalised, 4020, 4020, Msg(1001), kNone},
    {Services::kLocalised, 4021, 4021, kNone, Msg(1007)},
    {Services::kLocalised, 4022, 4022, Msg(996), Msg(1002)},
    {Services::kLocalised, 4046, 4046, Msg(1117), Msg(1118)},
    {Services::kLocalised, 4047, 4047, Msg(1119), Msg(1120)},
    {Services::kLocalised, 4048, 4048, Msg(1119), Msg(1120)},
    {Services::kLocalised, 4049, 4049, Msg(1121), Msg(1122)},

    {Services::kBrazil, 4023, 4023, Text("Mini Aprendiz"), Text("Mini Aprendiz")},
    {Services::kBrazil, 4045, 4045, Text("S.Aprendiz - Jr."), Text("S.Aprendiz - Jr.")},
    {Services::kBrazil, 4024, 4024, Text("Mini Espadachim"), Text("Mini Espadachim")},
    {Services::kBrazil, 4042, 4042, Text("Mini Bardo"), Text("Mini Bardo")},
    {Services::kBrazil, 4043, 4043, Text("Mini Odalisca"), Text("Mini Odalisca")},
    {Services::kBrazil, 4041, 4041, Text("Mini Alquimista"), Text("Mini Alquimista")},
    {Services::kBrazil, 4027, 4027, Text("Mini Novi?"), Text("Mini Novi?")},
    {Services::kBrazilBySex, 4037, 4037, Text("Mini Templ?io"), Text("Mini Templ?ia")},
    {Services::kBrazilBySex, 4044, 4044, Text("Mini Templ?io"), Text("Mini Templ?ia")},
    {Services::kBrazilBySex, 4030, 4030, Text("Mini Cavaleiro"), Text("Mini Cavaleira")},
    {Services::kBrazilBySex, 4036, 4036, Text("Mini Cavaleiro"), Text("Mini Cavaleira")},
    {Services::kBrazilBySex, 4031, 4031, Text("Mini Sacerdote"), Text("Mini Sacerdotisa")},
    {Services::kBrazilBySex, 4038, 4038, Text("Mini Monge"), Text("Mini Monja")},
    {Services::kBrazilBySex, 4026, 4026, Text("Mini Arqueiro"), Text("Mini Arqueira")},
    {Services::kBrazilBySex, 4034, 4034, Text("Mini Ca?dor"), Text("Mini Ca?dora")},
    {Services::kBrazilBySex, 4025, 4025, Text("Mini Mago"), Text("Mini Maga")},
    {Services::kBrazilBySex, 4032, 4032, Text("Mini Bruxo"), Text("Mini Bruxa")},
    {Services::kBrazilBySex, 4039, 4039, Text("Mini S?io"), Text("Mini S?ia ")},
    {Services::kBrazilBySex, 4029, 4029, Text("Mini Gatuno"), Text("Mini Gatuna")},
    {Services::kBrazilBySex, 4035, 4035, Text("Mini Mercen?io"), Text("Mini Mercen?ia")},
    {Services::kBrazilBySex, 4040, 4040, Text("Mini Arruaceiro"), Text("Mini Arruaceira")},
    {Services::kBrazilBySex, 4028, 4028, Text("Mini Mercador"), Text("Mini Mercadora")},
    {Services::kBrazilBySex, 4033, 4033, Text("Mini Ferreiro"), Text("Mini Ferreira")},
    {Services::kBrazilBySex, 24, 24, Text("Justiceiro"), Text("Justiceira")},

    {Services::kGermany, 4046, 4046, Msg(1117), Msg(1118)},
    {Services::kGermany, 4047, 4047, Msg(1119), Msg(1120)},
    {Services::kGermany, 4048, 4048, Msg(1119), Msg(1120)},
    {Services::kGermany, 4049, 4049, Msg(1121), Msg(1122)},
};

// Only the localised and by-sex rows need a known sex; the others apply without one.
bool Applies(Services services, int service, bool knownSex) {
    switch (services) {
    case Services::kAll:
        return true;
    case Services::kKorea:
        return service == kServiceKorea;
    case Services::kNotKorea:
        return service != kServiceKorea;
    case Services::kLocalised:
        return knownSex && (service == kServiceThai || service == kServiceIndonesia ||
                            service == kServiceBrazil);
    case Services::kBrazil:
        return service == kServiceBrazil;
    case Services::kBrazilBySex:
        return knownSex && service == kServiceBrazil;
    case Services::kGermany:
        return service == kServiceGermany;
    }
    // Reached only by a value outside the enumeration; a new kind of service needs its own case
    // above, or its rows never apply.
    return false;
}

void SetJobName(int job, const char* name) {
    std::vector<std::string>& names = g_session.m_jobNames;
    // The table grows to reach the job, and the gap is filled with empty names. The job must not
    // be negative, since the cast would turn it into a huge index.
    if (size_t(job) >= names.size())
        names.resize(size_t(job) + 1);
    names[size_t(job)] = name;
}

} // namespace

void ApplyJobNameOverrides() {
    const int sex = g_session.GetSex();
    // Any other value means the sex is not known yet, which switches off the rows that depend on
    // it.
    const bool knownSex = sex == 0 || sex == 1;
    for (const Row& row : kRows) {
        if (!Applies(row.services, g_serviceType, knownSex))
            continue;
        // Everything but 1 takes the female side, so with an unknown sex job 4050 gets the name
        // "Munak".
        const Source& source = sex == 1 ? row.male : row.female;
        // The message number moves along with the job: for a male, job 5 in the row 1 to 12 takes
        // 862 + 5 - 1 = 866. A fixed text is the same for the whole range.
        for (int job = row.first; job <= row.last; ++job) {
            if (source.msg)
                SetJobName(job, GetMsgStr(source.msg + job - row.first));
            else if (source.text)
                SetJobName(job, source.codePage ? CodePageLiteral(source.text, source.codePage)
                                                : source.text);
        }
    }
}
