// The windows the actors keep as handles: their gauges, chat balloons and signs, made under every
// other window and reached only through the manager.

#include <new>

#include "app/window_mgr_messages.h"
#include "ui/controls/gage.h"
#include "ui/controls/title_board.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Makes the actors' gauges, balloons and signs and passes calls on to them. MakeActorWindow looks
// a kind up in a table of factory and size, while MakeCompanionGauge builds its gauge by hand
// because the bars and the height come from the caller. Both put the new window at the bottom of
// the stack and return null when allocation fails. The handle calls below them accept a null
// handle, so an actor that never got its window needs no check of its own.
struct ActorWindowShape {
    ActorWindowKind kind;
    UIWindow* (*make)();
    int w;
    int h;
};

template <class Window> UIWindow* Make() {
    return new (std::nothrow) Window;
}

// Fixes the constructor argument at compile time, so both shop signs fit the table's plain factory
// pointer.
template <int ShopKind> UIWindow* MakeShopTitle() {
    return new (std::nothrow) UIMerchantShopTitle(ShopKind);
}

constexpr ActorWindowShape kActorWindowShapes[] = {
    {ActorWindowKind::kHpGauge, &Make<UIPcGage>, 60, 5},
    {ActorWindowKind::kCastGauge, &Make<UIRechargeGage>, 60, 6},
    {ActorWindowKind::kChatBalloon, &Make<UITransBalloonText>, 8, 8},
    {ActorWindowKind::kChatRoomTitle, &Make<UIChatRoomTitle>, 140, 34},
    {ActorWindowKind::kMerchantShopTitle, &MakeShopTitle<0>, 140, 34},
    {ActorWindowKind::kBuyingStoreTitle, &MakeShopTitle<1>, 140, 34},
};

} // namespace

// A kind missing from the table gives null, just as a failed allocation does.
UIWindow* UIWindowMgr::MakeActorWindow(ActorWindowKind kind) {
    for (const ActorWindowShape& shape : kActorWindowShapes) {
        if (shape.kind != kind)
            continue;
        UIWindow* window = shape.make();
        if (!window)
            return nullptr;
        window->Create(shape.w, shape.h);
        AddWindowBottom(window);
        return window;
    }
    return nullptr;
}

UIWindow* UIWindowMgr::MakeCompanionGauge(const CompanionGaugeBars& bars) {
    auto* gauge = new (std::nothrow) UIPlayerGage;
    if (!gauge)
        return nullptr;
    gauge->SetHpPointers(bars.hp, bars.maxHp);
    gauge->SetSpPointers(bars.sp, bars.maxSp);
    gauge->SetThirdPointers(bars.third, bars.maxThird);
    gauge->Create(60, bars.height);
    // The mode is set after Create, so Create still runs with the gauge's earlier mode.
    gauge->m_mode = bars.mode;
    AddWindowBottom(gauge);
    return gauge;
}

void UIWindowMgr::MoveWindow(UIWindow* window, int x, int y) {
    if (window)
        window->Move(x, y);
}

void UIWindowMgr::InvalidateWindow(UIWindow* window) {
    if (window)
        window->Invalidate();
}

void UIWindowMgr::GetWindowSize(const UIWindow* window, int& w, int& h) {
    w = window ? window->m_w : 0;
    h = window ? window->m_h : 0;
}

intptr_t UIWindowMgr::SendWindowMsg(UIWindow* window, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    return window ? window->SendMsg(nullptr, message, a, b, c, d) : 0;
}

void UIWindowMgr::SetHpGauge(UIWindow* gauge, int hp, int maxHp) {
    if (auto* pcGauge = dynamic_cast<UIPcGage*>(gauge)) {
        pcGauge->SetHp(hp, maxHp);
        pcGauge->SetSp(0, 0);
    }
}

void UIWindowMgr::SetBalloonText(UIWindow* balloon, const char* text, int bytesPerLine,
                                 int fontFace, uint32_t colour) {
    auto* transBalloon = dynamic_cast<UITransBalloonText*>(balloon);
    if (!transBalloon)
        return;
    // Set ahead of SetText, which therefore runs with the new face.
    transBalloon->m_fontFace = int16_t(fontFace);
    transBalloon->SetText(text, bytesPerLine);
    // Zero means keep the present colour, so zero itself cannot be set here.
    if (colour != 0)
        transBalloon->m_textColor = colour;
}

void UIWindowMgr::DrawLoadingScreen(int percent) {
    // The percentage goes out first, so this very frame is drawn after it.
    SendMsg(kWndMgrLoadingPercent, percent, 0, 0, 0);
    RenderWallPaper();
    Render();
}
