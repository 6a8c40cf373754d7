#include "actors/pc.h"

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
void CPc::EnterStanding(int, int32_t*, int) {}
void CPc::EnterMoving(int, int32_t*) {}
void CPc::RefreshLook() {}
void CPc::ShowGauge(int, int) {}
void CPc::HideGauge() {}
