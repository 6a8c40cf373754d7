#include "actors/pc.h"

CPc::CPc() {
    m_sprResList.assign(PC_LAYER_COUNT, nullptr);
    m_actResList.assign(PC_LAYER_COUNT, nullptr);
    m_isPc = 1;
}

CPc::~CPc() = default;

bool IsOperatorAid(uint32_t) {
    return false;
}

bool CPc::OnProcess() {
    return CGameActor::OnProcess();
}
intptr_t CPc::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                      intptr_t d) {
    return CGameActor::SendMsg(sender, message, a, b, c, d);
}
bool CPc::ProcessState() {
    return CGameActor::ProcessState();
}
void CPc::SetState(int state, int flag) {
    CGameActor::SetState(state, flag);
}
int CPc::StateActionBase(int) const {
    return 0;
}
void CPc::UpdateGaugePos() {}
void CPc::UpdateDisguiseMark(bool) {}
void CPc::SetLook(int, int, int, int, int, int, int, int, int, int) {}
void CPc::SetLook2(int, int, int, int, int, int, int, int, int, int, uint32_t) {}
void CPc::SetBodySprite(int) {}
void CPc::SetHead(int) {}
void CPc::SetWeapon(int) {}
void CPc::SetWeaponLayers(int) {}
void CPc::SetAccessory1(int) {}
void CPc::SetAccessory2(int) {}
void CPc::SetAccessory3(int) {}
void CPc::SetShield(int) {}
void CPc::UpdateImf() {}
void CPc::RefreshHeadPalette() {}
void CPc::RefreshBodyPalette() {}
void CPc::SetBodyPalette(int) {}
void CPc::SetHeadPalette(int) {}
void CPc::SetAttackSpeed(int value) {
    CGameActor::SetAttackSpeed(value);
}
void CPc::SetRemoteParam(int) {}
void CPc::SetRemoteParam2(int, int) {}
void CPc::SetOptionValue(int, int) {}
int CPc::BodyJobOf(int job, uint32_t) const {
    return job;
}
int CPc::DualWeaponClass(int, int) {
    return 0;
}
int CPc::WeaponClassForJob(int weaponClass) const {
    return weaponClass;
}
void CPc::SetLayerSpr(int, const char*) {}
void CPc::SetLayerAct(int, const char*) {}
CSprRes* CPc::GetLayerSpr(int) const {
    return nullptr;
}
CActRes* CPc::GetLayerAct(int) const {
    return nullptr;
}
const char* CPc::GetLayerSprName(int) const {
    return "";
}
const char* CPc::GetLayerActName(int) const {
    return "";
}
std::vector<std::string> CPc::GetLayerSprNames() const {
    return {};
}
std::vector<std::string> CPc::GetLayerActNames() const {
    return {};
}
void CPc::SetLayerSprNames(const std::vector<std::string>&) {}
void CPc::SetLayerActNames(const std::vector<std::string>&) {}
void CPc::Render(const Matrix&) {}
int CPc::RenderPc(const Matrix&) {
    return 0;
}
int CPc::RenderLayers(const Matrix&, int) {
    return 0;
}
int CPc::RenderOperator(const Matrix&) {
    return 0;
}
bool CPc::IsRobeOnTop() {
    return true;
}
int CPc::LayerAtSlot(const CImfRes*, int, int, int, int) {
    return -1;
}
const ActMotion* CPc::SelectLayerMotion(int, const CActRes*, int&, int&) const {
    return nullptr;
}
void CPc::LayerDepthOffset(int, SpriteQuad&, float, float) {}
void CPc::ApplyLayerEffects(SpriteQuad&, const SpriteBox&, int, const SprPalette*, uint32_t&,
                            float) {}
void CPc::EnterStanding(int, int32_t*, int) {}
void CPc::EnterMoving(int, int32_t*) {}
void CPc::RefreshLook() {}
void CPc::ShowGauge(int, int) {}
void CPc::HideGauge() {}
void CPc::ReplaceLayer(int, const std::string&, const std::string&) {}
void CPc::EmptyLayer(int) {}
void CPc::RenderRobe(int, DrawState&) {}
int CPc::RenderDisguise(DrawState&) {
    return 0;
}
void CPc::FinishDraw(DrawState&) {}
