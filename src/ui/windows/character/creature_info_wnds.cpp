/*
 * Draws the monster and pet windows and answers their input. The monster window works from a
 * 29-byte record that kWndMsgShowMonster copies in and the accessors decode at every draw. The pet
 * window holds no pet data: it reads the pet fields of g_session, and Rename and Command write
 * them as soon as the request has gone to the current mode through ModeMsg. Both windows can show
 * a sprite found by LoadMonsterSprite, though the pet window tries an illustration first.
 * kWndMsgSetUp has to arrive before StoreInfo, or there is no rectangle to store the position in.
 */
#include "ui/windows/character/creature_info_wnds.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/renderer.h"
#include "render/device/sprite_atlas.h"
#include "render/device/texture.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

// The rename button shares its id with OK, so the pet window cannot also have an OK button without
// SendMsg confusing the two.
constexpr int kRename = kOk;
constexpr int kCommands = 222;
constexpr int kYesNoBox = 2;
// Enter on these questions answers No: a name is changed only once.
constexpr int kDefaultNo = 0;

// Monster window texts.
constexpr int kMonsterTitle = 406, kNameLabel = 407, kLevelLabel = 408, kHpLabel = 409,
              kDefenceLabel = 270, kSizeLabel = 410, kRaceLabel = 411, kMdefLabel = 412,
              kElementLabel = 413, kFirstElement = 414, kFirstDamageElement = 415, kFirstSize = 443;
constexpr int kElementCount = 10;

// Pet window texts.
constexpr int kPetTitle = 584, kFullnessLabel = 585, kIntimacyLabel = 586, kAccessoryLabel = 597,
              kAccessoryOn = 598, kAccessoryOff = 600, kFeedAsk = 601, kNameTooLong = 682,
              kRenameAsk = 683, kUnknown = 676;
// The order is tied to the switch in Command: the row picked in the list is the case that runs, so
// moving a text here means moving its case too.
constexpr int kCommandTexts[] = {592, 593, 595, 594};
// Counted in bytes, so a name in a double-byte code page reaches the limit with fewer characters.
constexpr size_t kMaxPetName = 23; // bytes
// Indices into g_session.m_petValues.
constexpr int kPetHungerValue = 1, kPetIntimacyValue = 2;
constexpr int kIllustW = 90, kIllustH = 134;

// Indexed by the record's race value; the bound of 10 in RaceWord has to match the number of
// words.
const char* const kRaceWords[] = {"Unknown", "Undead", "Animal", "Plant", "Insect",
                                  "Marine",  "Devil",  "Human",  "Angel", "Dragon"};

// Puts the low byte first whatever the machine's own order, and needs no alignment: bytes 34 12
// give 0x1234. The result is unsigned, so accessors cast it to int16_t to get negative values
// back.
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// The message is dropped when there is no current mode, and callers are not told.
void ModeMsg(int message, intptr_t a) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, 0, 0, 0);
}

const char* Title() {
    return CodePageLiteral("메시지", 949);
}

// One layer of an image drawn at (x, y) of the window, cut to w x h image pixels.
void DrawCutLayer(UIWindow& window, const CSprRes& sprite, const SprFrame* image,
                  const ActLayer& layer, int x, int y, int w, int h) {
    // Callers pass the room left in their box as w and h, so a layer that starts beyond the right
    // or bottom edge arrives with zero or less and is skipped here.
    if (!window.m_dc || !g_renderer || !image || w <= 0 || h <= 0)
        return;
    AtlasRect cell;
    CTexture* texture = image->texture;
    // Type 1 images carry their own texture; the others need the sprite's palette, so they are
    // looked up in the atlas, which also fills in cell.
    if (layer.spriteType != 1)
        texture = g_renderer->FindOrAddSpriteTexture(image, &sprite.m_palette, cell);
    if (!texture || !texture->Gpu())
        return;
    // The cell is given as fractions of the texture, and adding 0.5 rounds to the nearest pixel:
    // 0.25 of a texture 1024 wide gives 256.
    const int sx = int(cell.left * float(texture->Gpu()->Width()) + 0.5f);
    const int sy = int(cell.top * float(texture->Gpu()->Height()) + 0.5f);
    // Source and target sizes are the same, so the image is cut and never scaled.
    const int cw = std::min<int>(w, image->width), ch = std::min<int>(h, image->height);
    window.m_dc->DrawTextureStretched(x, y, texture, sx, sy, cw, ch, (layer.mirror & 1) != 0, cw,
                                      ch);
}

// May return null when the layer names no frame, which is why each caller tests the result before
// using its width or height.
const SprFrame* LayerImage(const CSprRes& sprite, const ActLayer& layer) {
    return sprite.GetFrame(layer.spriteType == 1 ? 1 : 0, layer.spriteIndex);
}

// The sprite and action of a monster job, both loaded; false when either is missing.
bool LoadMonsterSprite(int job, CSprRes*& sprite, CActRes*& action) {
    // A negative job is not looked up at all; its empty name makes the test below fail.
    const std::string name = job >= 0 ? g_session.GetJobName(job) : std::string();
    // Only a job inside the name table names a sprite.
    if (job < 0 || size_t(job) >= g_session.m_jobNames.size() || name.empty() ||
        name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos)
        return false;
    const std::string folder = CodePageLiteral("몬스터\\", 949);
    const std::string spr = folder + name + ".spr", act = folder + name + ".act";
    CResMgr& res = GetResMgr();
    // Both files are checked before either is loaded, so a job with only one of them loads
    // nothing.
    if (!res.Exists(spr.c_str()) || !res.Exists(act.c_str()))
        return false;
    // The cast gives null if the resource is of another kind. The last test guarantees action 0
    // has a first motion, which the drawing code reads without checking.
    sprite = dynamic_cast<CSprRes*>(res.GetRes(spr.c_str()));
    action = dynamic_cast<CActRes*>(res.GetRes(act.c_str()));
    return sprite && action && !action->m_actions.empty() && action->GetMotionCount(0) >= 1;
}

} // namespace

void DrawCentredSpriteInBox(UIWindow& window, const CSprRes& sprite, const CActRes& action,
                            int boxX, int boxY, int boxW, int boxH) {
    const ActMotion& motion = action.GetMotion(0, 0);
    // The first pass only measures, because the shift has to be known before any layer is placed.
    // Both offsets start at 0, so a layer at or right of the origin never sets cx, and one at or
    // below it never sets cy.
    int left = 0, up = 0, cx = 0, cy = 0;
    for (const ActLayer& layer : motion.layers) {
        const SprFrame* image = LayerImage(sprite, layer);
        if (!image)
            continue;
        // For a layer at x = -20 and 40 wide in a box 116 wide, left becomes 20 and cx 38, so the
        // second pass puts it at -20 + 38 + 20 = 38, with 38 pixels free on each side. On a tie
        // the earlier layer decides.
        if (-layer.x > left) {
            left = -layer.x;
            cx = (boxW - image->width) / 2;
        }
        if (-layer.y > up) {
            up = -layer.y;
            cy = (boxH - image->height) / 2;
        }
    }
    for (const ActLayer& layer : motion.layers) {
        const SprFrame* image = LayerImage(sprite, layer);
        if (!image)
            continue;
        // A layer that would start left of or above the box is pushed to its edge, not cropped on
        // that side; cropping happens only on the right and at the bottom.
        const int x = std::max(0, layer.x + cx + left);
        const int y = std::max(0, layer.y + cy + up);
        DrawCutLayer(window, sprite, image, layer, x + boxX, y + boxY, boxW - x, boxH - y);
    }
}

// ---- the monster ----

int UIMonsterInfoWnd::Job() const {
    // The casts in these accessors keep the sign: bytes FF FF read as -1, not 65535.
    return int16_t(U16(m_record + 2));
}
int UIMonsterInfoWnd::Level() const {
    return int16_t(U16(m_record + 4));
}
int UIMonsterInfoWnd::Size() const {
    return int16_t(U16(m_record + 6));
}
// Two 16-bit halves, low half first: bytes 10 27 00 00 give 10000.
int UIMonsterInfoWnd::HitPoints() const {
    return int32_t(uint32_t(U16(m_record + 8)) | uint32_t(U16(m_record + 10)) << 16);
}
int UIMonsterInfoWnd::Defence() const {
    return int16_t(U16(m_record + 12));
}
int UIMonsterInfoWnd::Race() const {
    return int16_t(U16(m_record + 14));
}
int UIMonsterInfoWnd::MagicDefence() const {
    return int16_t(U16(m_record + 16));
}
int UIMonsterInfoWnd::Element() const {
    return int16_t(U16(m_record + 18));
}
// One unsigned byte per element, from offset 20 for element 1 to 28 for element 9, the record's
// last byte. Other elements give 0 and never read outside the record.
int UIMonsterInfoWnd::Damage(int element) const {
    return element >= 1 && element <= 9 ? m_record[20 + element - 1] : 0;
}

std::string UIMonsterInfoWnd::SizeWord(int size) {
    return size >= 0 && size <= 2 ? GetMsgStr(kFirstSize + size) : "";
}

const char* UIMonsterInfoWnd::RaceWord(int race) {
    return race >= 0 && race < 10 ? kRaceWords[race] : "";
}

// Only the remainder by 20 picks the word: 43 gives 3 and so text 417. Remainders 10 to 19, and
// negative ones, give an empty string.
std::string UIMonsterInfoWnd::ElementWord(int element) {
    const int kind = element % 20;
    return kind >= 0 && kind < kElementCount ? GetMsgStr(kFirstElement + kind) : "";
}

void UIMonsterInfoWnd::OnCreate(int w, int h) {
    // A draw that comes before kWndMsgShowMonster then shows zeros.
    std::memset(m_record, 0, sizeof m_record);
    if (auto* ok = new (std::nothrow) UIBitmapButton()) {
        const char* states[] = {"btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp"};
        for (int i = 0; i < 3; ++i)
            ok->SetBitmapName((UIPathText("유저인터페이스\\") + states[i]).c_str(), i);
        // The size comes from the button's widest and tallest bitmaps, so the three names have to
        // be set first.
        ok->Create(ok->m_widest, ok->m_tallest);
        ok->Move(w - 46, h - 24);
        ok->m_id = kOk;
        AddChild(ok);
    }
    // Enter now sends the same command as a click on the OK button.
    m_confirmCode = kOk;
}

void UIMonsterInfoWnd::OnDraw() {
    const uint32_t back = ColorChipColorRef(2, 2);
    const uint32_t ink = ColorChipColorRef(22, 2);
    DrawBox(0, 0, m_w, m_h, back);
    const int top = DrawTitleBar(false, "", m_w);
    DrawBody(top, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    const char* title = GetMsgStr(kMonsterTitle);
    // White goes first, one pixel right and down, so the black text drawn over it keeps a light
    // edge.
    TextOutA(17, 3, title, 0, 0, 12, 0xFFFFFF);
    TextOutA(16, 2, title, 0, 0, 12, 0x000000);
    auto label = [&](int x, int y, const char* text) { TextOutA(x, y, text, 0, 0, 12, 0); };
    auto number = [&](int x, int y, int value) { label(x, y, std::to_string(value).c_str()); };
    label(120, 30, GetMsgStr(kNameLabel));
    label(160, 30, "Monster");
    label(120, 50, GetMsgStr(kLevelLabel));
    number(160, 50, Level());
    label(120, 70, GetMsgStr(kHpLabel));
    number(160, 70, HitPoints());
    label(120, 90, GetMsgStr(kDefenceLabel));
    number(160, 90, Defence());
    label(260, 30, GetMsgStr(kSizeLabel));
    label(300, 30, SizeWord(Size()).c_str());
    label(260, 50, GetMsgStr(kRaceLabel));
    label(300, 50, RaceWord(Race()));
    label(260, 70, GetMsgStr(kMdefLabel));
    number(300, 70, MagicDefence());
    label(260, 90, GetMsgStr(kElementLabel));
    label(300, 90, ElementWord(Element()).c_str());
    for (int e = 1; e <= 9; ++e) {
        // The boxes fill column by column, three to a column: element 5 gets x = 120 + 80 * 1 =
        // 200 and y = 110 + 18 * 1 = 128. Element 0 has no box.
        const int x = 120 + 80 * ((e - 1) / 3);
        const int y = 110 + 18 * ((e - 1) % 3);
        DrawBox(x, y, 70, 16, back);
        DrawFrame(x, y, 70, 16, ink);
        const std::string text =
            std::string(GetMsgStr(kFirstDamageElement + e - 1)) + ":" + std::to_string(Damage(e));
        const int width = GetTextWidth(text.c_str(), 0, 0, 12, false);
        TextOutA(x + (70 - width) / 2, y + 2, text.c_str(), 0, 0, 12, ink);
    }
    DrawPicture();
}

void UIMonsterInfoWnd::DrawPicture() {
    CSprRes* sprite = nullptr;
    CActRes* action = nullptr;
    // When the sprite or action cannot be loaded, the picture area just stays empty.
    if (LoadMonsterSprite(Job(), sprite, action))
        DrawCentredSpriteInBox(*this, *sprite, *action, 2, 19, kPictureW, kPictureH);
}

intptr_t UIMonsterInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
    case kWndMsgCancel:
        // Both keys are turned into commands, so they follow the same path as a button click.
        return SendMsg(this, kWndMsgCommand, message == 0 ? m_confirmCode : m_cancelCode, 0, 0, 0);
    case kWndMsgCommand:
        // Removed by pointer and not by window id, since several monster windows can be open at
        // once.
        if (a == kOk)
            g_windowMgr.RemoveWindow(this);
        return 0;
    case kWndMsgShowMonster:
        if (a) {
            // The sender's a must point to at least 29 readable bytes. They are copied, so its
            // buffer may go away after the call.
            std::memcpy(m_record, reinterpret_cast<const void*>(a), sizeof m_record);
            Invalidate();
        }
        return 0;
    default:
        (void)sender, (void)b, (void)c, (void)d;
        return 0;
    }
}

// ---- the pet ----

int UIPetInfoWnd::FullnessTextId(int fullness) {
    // Each upper bound belongs to the lower word: 10 gives 667, 11 gives 668, 75 gives 669 and 91
    // gives 671. Values outside 0 to 100 give the unknown text.
    if (fullness < 0 || fullness > 100)
        return kUnknown;
    return fullness <= 10   ? 667
           : fullness <= 25 ? 668
           : fullness <= 75 ? 669
           : fullness <= 90 ? 670
                            : 671;
}

int UIPetInfoWnd::IntimacyTextId(int intimacy, int playerJob) {
    if (intimacy < 0 || intimacy > 1000)
        return kUnknown;
    if (intimacy <= 100) {
        // These three jobs see the lowest band split further: 20 gives 1022, 21 to 40 give 1021
        // and 41 to 100 give the usual 672. Above 100 the job makes no difference.
        if (playerJob >= 4050 && playerJob <= 4052)
            return intimacy <= 20 ? 1022 : intimacy <= 40 ? 1021 : 672;
        return 672;
    }
    return intimacy <= 250 ? 673 : intimacy <= 750 ? 669 : intimacy <= 900 ? 674 : 675;
}

// Two dots in a row are refused anywhere in the name, so "a..b.bmp" fails too. An empty name is
// refused because folder plus nothing names no file.
bool UIPetInfoWnd::IsIllustFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos &&
           name.find("..") == std::string::npos;
}

void UIPetInfoWnd::OnCreate(int w, int) {
    MakeCloseButton("", w);
    const bool changed = g_session.m_petNameChanged != 0;
    m_nameEdit = new (std::nothrow) UIEditCtrl2();
    if (m_nameEdit) {
        m_nameEdit->Create(80, 16);
        // Longer than Rename accepts, so too long a name can be typed and is answered with a
        // message.
        m_nameEdit->SetLimit(50);
        m_nameEdit->SetBackColor(232, 232, 232);
        // A pet without a name gets its kind's job name, written into the session itself, so later
        // draws and Rename see it as the stored name.
        if (g_session.m_petName[0] == '\0') {
            const std::string job = g_session.GetJobName(g_session.m_petKind);
            std::strncpy(g_session.m_petName, job.c_str(), sizeof g_session.m_petName - 1);
        }
        // The length is bounded by the array, so the name is read correctly even if it fills the
        // array with no terminating zero.
        m_nameEdit->SetText(std::string(g_session.m_petName,
                                        strnlen(g_session.m_petName, sizeof g_session.m_petName))
                                .c_str());
        // Once the name has been changed, the edit box and its button are parked outside the
        // window, and OnDraw paints the name in their place.
        m_nameEdit->Move(changed ? -100 : 135, changed ? -100 : 24);
        AddChild(m_nameEdit);
    }
    m_renameButton = MakeStateButton(this, "유저인터페이스\\btn_rewrite", 230, 21, kRename);
    if (m_renameButton && changed)
        m_renameButton->Move(-100, -100);
    // This button has no picture; it lies over the command box that OnDraw paints, so a click
    // there opens the list just as the arrow button does.
    if (auto* hidden = new (std::nothrow) UINoneVisibleButton()) {
        hidden->Create(120, 18);
        hidden->Move(150, 44);
        hidden->m_id = kCommands;
        AddChild(hidden);
    }
    if (auto* drop = new (std::nothrow) UIBitmapButton()) {
        const char* states[] = {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"};
        for (int i = 0; i < 3; ++i)
            drop->SetBitmapName(
                (UIPathText("유저인터페이스\\basic_interface\\") + states[i] + ".bmp").c_str(), i);
        drop->Create(drop->m_widest, drop->m_tallest);
        // Right-aligned to x = 270, the right edge of the command box.
        drop->Move(270 - drop->m_w, 44);
        drop->SetToolTip("Pet Command");
        drop->m_id = kCommands;
        AddChild(drop);
    }
    m_confirmCode = kClose;
}

void UIPetInfoWnd::OnDraw() {
    DrawBox(0, 0, m_w, m_h, ColorChipColorRef(2, 2));
    const int top = DrawTitleBar(false, "", m_w);
    DrawBody(top, m_w, nullptr);
    CBitmapRes* ld = LoadUIBitmap("유저인터페이스\\sysboxs_ld.bmp");
    CBitmapRes* rd = LoadUIBitmap("유저인터페이스\\sysboxs_rd.bmp");
    DrawBitmap(0, m_h - (ld ? int(ld->m_height) : 0), ld, false);
    DrawBitmap(m_w - (rd ? int(rd->m_width) : 0), m_h - (rd ? int(rd->m_height) : 0), rd, false);
    const std::string name(g_session.m_petName,
                           strnlen(g_session.m_petName, sizeof g_session.m_petName));
    // Painted only when the edit box is parked; otherwise the edit box shows the name. The dark
    // text goes over the green, one pixel to the right, leaving a green edge.
    if (g_session.m_petNameChanged) {
        TextOutA(135, 24, name.c_str(), 0, 0, 12, 0x00FF00);
        TextOutA(136, 24, name.c_str(), 0, 0, 12, 0x1E1E1E);
    }
    TextOutA(5, 2, GetMsgStr(kPetTitle), 0, 0, 12, 0);
    TextOutA(100, 24, GetMsgStr(kNameLabel), 0, 0, 12, 0);
    TextOutA(100, 44, GetMsgStr(kLevelLabel), 0, 0, 12, 0);
    TextOutA(100, 69, GetMsgStr(kFullnessLabel), 0, 0, 12, 0);
    TextOutA(100, 89, GetMsgStr(kIntimacyLabel), 0, 0, 12, 0);
    TextOutA(135, 44, std::to_string(g_session.m_petLevel).c_str(), 0, 0, 12, 0);
    TextOutA(145, 69, GetMsgStr(FullnessTextId(g_session.m_petValues[kPetHungerValue])), 0, 0, 12,
             0);
    TextOutA(145, 89,
             GetMsgStr(IntimacyTextId(g_session.m_petValues[kPetIntimacyValue],
                                      g_session.GetPlayerJob())),
             0, 0, 12, 0);
    // Without a pet, or with a kind outside 1000 to 3998, the command box, picture and accessory
    // lines are left out. Command sets m_petId to -1 when the pet goes back, which leads here.
    const int job = g_session.m_petKind;
    if (g_session.m_petId == -1 || job < 1000 || job > 3998)
        return;
    DrawBox(160, 44, 110, 18, 0xFAE6E6);
    const char* command = "< Command >";
    TextOutA(206 - GetTextWidth(command, 0, 0, 12, false) / 2, 48, command, 0, 0, 12, 0);
    DrawPicture();
    TextOutA(100, 119, GetMsgStr(kAccessoryLabel), 0, 0, 12, 0);
    TextOutA(100, 139, GetMsgStr(g_session.m_petAccessory ? kAccessoryOn : kAccessoryOff), 0, 0, 12,
             0);
}

void UIPetInfoWnd::DrawPicture() {
    // The script names a picture in the illustration folder; anything that would leave it is
    // not looked up.
    const std::string folder = CodePageLiteral("유저인터페이스\\illust\\", 949);
    std::string name = g_session.GetPetIllustName(g_session.m_petKind);
    // The name may already start with the folder. Removing it leaves a bare file name that
    // IsIllustFileName can accept; a folder left in would fail its backslash test.
    if (name.compare(0, folder.size(), folder) == 0)
        name.erase(0, folder.size());
    if (IsIllustFileName(name)) {
        if (CBitmapRes* illust = GetUIBitmap(folder + name)) {
            DrawBitmap(5, 21, illust, false);
            return;
        }
    }
    // Reached when the name is refused or no such bitmap is found.
    CSprRes* sprite = nullptr;
    CActRes* action = nullptr;
    if (!LoadMonsterSprite(g_session.m_petKind, sprite, action))
        return;
    const ActMotion& motion = action->GetMotion(0, 0);
    if (motion.layers.empty())
        return;
    const ActLayer& first = motion.layers.front();
    const SprFrame* firstImage = LayerImage(*sprite, first);
    if (!firstImage)
        return;
    // Unlike the monster picture, the first layer alone is centred and the others keep their
    // distance from it. If it is 50 wide, ox is 20, and a layer 10 further right gets x = 30, is
    // drawn at 35 and is cut to 60 wide.
    const int ox = (kIllustW - firstImage->width) / 2, oy = (kIllustH - firstImage->height) / 2;
    for (const ActLayer& layer : motion.layers) {
        const SprFrame* image = LayerImage(*sprite, layer);
        if (!image)
            continue;
        const int x = std::max(0, ox + layer.x - first.x);
        const int y = std::max(0, oy + layer.y - first.y);
        DrawCutLayer(*this, *sprite, image, layer, x + 5, y + 21, kIllustW - x, 155 - y);
    }
}

// Writes into the rectangle received with kWndMsgSetUp, which is not owned here and has to outlive
// the window. Without one, nothing is stored.
void UIPetInfoWnd::StoreInfo() {
    if (m_savedRect) {
        m_savedRect->x = m_x;
        m_savedRect->y = m_y;
        m_savedRect->width = m_w;
        m_savedRect->height = m_h;
    }
}

void UIPetInfoWnd::Rename() {
    if (!m_nameEdit)
        return;
    const std::string name = m_nameEdit->GetText();
    // Checked before the question is asked. The edit box keeps the long text, so the player can
    // shorten it.
    if (name.size() > kMaxPetName) {
        g_windowMgr.ErrorMsg(GetMsgStr(kNameTooLong), 0, 1, 0, 0, Title());
        return;
    }
    const std::string ask = FormatMsg(kRenameAsk, {name});
    const std::string stored(g_session.m_petName,
                             strnlen(g_session.m_petName, sizeof g_session.m_petName));
    if (g_windowMgr.ErrorMsg(ask.c_str(), kYesNoBox, kDefaultNo, 0, 0, Title()) == kNo) {
        // On No the typed text is discarded and the edit box shows the session's name again.
        m_nameEdit->SetText(stored.c_str());
        return;
    }
    // The pointer leads into a local string, so it is valid only until this method returns.
    ModeMsg(MM_REQ_RENAME_PET, reinterpret_cast<intptr_t>(name.c_str()));
    g_session.m_petNameChanged = 1;
    // Clearing the whole array first leaves no tail of a longer old name behind the new one, and
    // supplies the terminating zero that memcpy does not write.
    std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
    std::memcpy(g_session.m_petName, name.data(), name.size());
    if (m_renameButton)
        m_renameButton->Move(-100, -100);
    m_nameEdit->Move(-100, -100);
    Invalidate();
}

void UIPetInfoWnd::OpenCommands() {
    UIWindow* list = g_windowMgr.GetWindow(kComboBoxWnd);
    if (!list)
        list = g_windowMgr.MakeWindow(kComboBoxWnd);
    if (!list)
        return;
    for (int text : kCommandTexts)
        list->SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(GetMsgStr(text)), 0, 0, 0);
    list->SendMsg(this, kWndMsgSelectRow, 0, 0, 0, 0);
    list->Resize(110, 64);
    // The list needs this window as its owner so that the picked row can come back as
    // kWndMsgListSelected.
    if (auto* combo = dynamic_cast<UIComboBoxWnd*>(list))
        combo->SetOwner(this);
    // The command box's corner in window coordinates, turned into screen coordinates in place, so
    // the list opens over the box.
    int x = 160, y = 44;
    GetGlobalCoor(x, y);
    list->Move(x, y);
}

// The index is a list row and not the number sent: rows 0, 1, 2 and 3 send 1, 2, 4 and 3.
void UIPetInfoWnd::Command(int index) {
    switch (index) {
    case 0:
        // Only this command asks first; any answer but Yes sends nothing.
        if (g_windowMgr.ErrorMsg(GetMsgStr(kFeedAsk), kYesNoBox, kDefaultNo, 0, 0, Title()) == kYes)
            ModeMsg(MM_REQ_PET_COMMAND, 1);
        return;
    case 1:
        ModeMsg(MM_REQ_PET_COMMAND, 2);
        return;
    case 2:
        ModeMsg(MM_REQ_PET_COMMAND, 4);
        return;
    case 3: {
        ModeMsg(MM_REQ_PET_COMMAND, 3);
        const int eggIndex = g_session.m_outPetEggIndex;
        ItemInfo egg = g_session.GetInventoryItem(eggIndex);
        // Comparing the index makes sure the lookup really found the egg, so an item that is not
        // there is not written back.
        if (eggIndex >= 0 && egg.m_itemIndex == eggIndex) {
            // egg is a local copy, so the unlock takes effect only through UpdateInventoryItem.
            egg.m_isLocked = 0;
            g_session.UpdateInventoryItem(egg);
        }
        g_session.m_outPetEggIndex = -1;
        g_session.m_petId = -1;
        g_session.m_petKind = -1;
        // An open item window has to redraw to show the egg unlocked.
        if (UIWindow* items = g_windowMgr.GetWindow(kItemWnd))
            items->Invalidate();
        // Has to stay last: no member may be touched afterwards, here or in SendMsg, which only
        // returns 0.
        g_windowMgr.DeleteWindow(kPetInfoWnd); // deletes this window
        return;
    }
    default:
        return;
    }
}

intptr_t UIPetInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
        return 0; // Enter does nothing here
    case kWndMsgCancel:
        return SendMsg(this, kWndMsgCommand, m_cancelCode, 0, 0, 0);
    case kWndMsgCommand:
        // Recorded before it is handled, because closing deletes this window. Opening the command
        // list is not recorded.
        if (a == kRename || a == kClose)
            RecordReplayMsg(a, b, c, d);
        if (a == kRename)
            Rename();
        else if (a == kClose)
            g_windowMgr.DeleteWindow(kPetInfoWnd);
        else if (a == kCommands)
            OpenCommands();
        return 0;
    case kWndMsgSetUp: {
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (!m_savedRect)
            return 0;
        WndRectInfo& r = *m_savedRect;
        // A rectangle that is empty or not wholly on the screen is replaced: on a screen 1024
        // wide, a width of 280 allows x from 0 to 744. As r is a reference, the default also lands
        // in the caller's rectangle.
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.x > g_windowMgr.m_width - r.width ||
            r.y < 0 || r.y > g_windowMgr.m_height - r.height)
            r = WndRectInfo{150, 100, 280, 200, {}};
        // Only the position is applied; the stored width and height serve for the check above.
        Move(r.x, r.y);
        return 0;
    }
    case kWndMsgListSelected:
        Command(int(a));
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
