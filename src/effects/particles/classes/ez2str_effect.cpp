/*
 * Plays an animation file picked by the effect's type. Init adds a single animation particle,
 * InitParticle loads the file into it, and the static update and render functions pass each call
 * on to that particle. A type with no row in the table loads nothing.
 */
#include "effects/particles/classes/ez2str_effect.h"

#include "effects/particles/effect_scene.h"
#include "effects/particles/ez2str_particle.h"
#include "platform/code_page_convert.h"

namespace {

struct StrFileRow {
    int type;
    const char* file; // UTF-8; the program holds it in code page 949
};

// Searched from the top by type, so the order is free but a repeated type would find only its
// first row.
const StrFileRow kStrFiles[] = {
    {204, "빨간포션.str"},        {205, "주홍포션.str"},      {206, "노란포션.str"},
    {207, "하얀포션.str"},        {208, "파란포션.str"},      {209, "초록포션.str"},
    {210, "fruit.str"},           {211, "fruit_.str"},        {992, "술식전개3.str"},
    {993, "술식전개4.str"},       {994, "술식전개2.str"},     {995, "술식전개5.str"},
    {996, "jyumonjikiri.str"},    {997, "setsudan.str"},      {998, "red_cross.str"},
    {999, "ez_cure.str"},         {1001, "허무의그림자.str"}, {1008, "술식해방.str"},
    {1009, "불길한붉은달빛.str"}, {1010, "초승달2.str"},      {1011, "흐린달빛환상2.str"},
};
static_assert(std::size(kStrFiles) == 21);

constexpr int kReplayOnceType = 998;

} // namespace

CEZ2STREffect::CEZ2STREffect() : CEffect(-1, 1) {}

void CEZ2STREffect::Init() {
    AddBoundParticle<CEZ2STRParticle>(this, 1, UpdateStrParticle, RenderStrParticle);
}

void CEZ2STREffect::InitParticle(CParticle* particle) {
    // The cast holds because Init adds no other kind of particle to this effect.
    SelectStrFile(static_cast<CEZ2STRParticle*>(particle), m_type);
}

const char* CEZ2STREffect::StrFileName(int type) {
    // The name is converted to code page 949 on its way out, so callers must not treat the result
    // as UTF-8.
    for (const StrFileRow& row : kStrFiles)
        if (row.type == type)
            return CodePageLiteral(row.file, 949);
    return nullptr;
}

void CEZ2STREffect::SelectStrFile(CEZ2STRParticle* particle, int type) {
    // This type alone changes the life mode; the others keep what the effect already has.
    if (type == kReplayOnceType)
        m_lifeMode = 0;
    if (const char* name = StrFileName(type))
        particle->SetStr(name);
}

void CEZ2STREffect::UpdateStrParticle(CEZ2STREffect*, CEZ2STRParticle* particle) {
    particle->Update(0.0f, -80.0f, 0.0f);
}

void CEZ2STREffect::RenderStrParticle(CEZ2STREffect*, CEZ2STRParticle* particle) {
    const Matrix view = effect_scene::ViewMatrix();
    particle->Render(view);
}
