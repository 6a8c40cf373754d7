#include "actors/pc.h"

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
void CPc::RenderRobe(int, DrawState&) {}
int CPc::RenderDisguise(DrawState&) {
    return 0;
}
void CPc::FinishDraw(DrawState&) {}
