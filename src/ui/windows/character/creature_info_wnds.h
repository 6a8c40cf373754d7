#pragma once
// The two creature windows: a monster the player examined (one window per report, each with
// its own copy of the record), and the player's own pet.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIEditCtrl2;
class UIBitmapButton;
class CSprRes;
class CActRes;
struct WndRectInfo;

class UIMonsterInfoWnd : public UIFrameWnd {
public:
    static constexpr size_t kRecordSize = 29;
    static constexpr int kPictureW = 116, kPictureH = 152;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The record's fields, read within its 29 bytes.
    int Job() const;
    int Level() const;
    int Size() const;
    int HitPoints() const;
    int Defence() const;
    int Race() const;
    int MagicDefence() const;
    int Element() const;
    int Damage(int element) const; // elements 1..9

    // The words the two columns show; empty when the value names none.
    static std::string SizeWord(int size);
    static const char* RaceWord(int race);
    static std::string ElementWord(int element);

    uint8_t m_record[kRecordSize] = {};

private:
    void DrawPicture();
};

// Frames a sprite's first motion into a box of the window: the layer reaching furthest left and
// the one reaching furthest up centre the figure; each layer is cut to the box.
void DrawCentredSpriteInBox(UIWindow& window, const CSprRes& sprite, const CActRes& action,
                            int boxX, int boxY, int boxW, int boxH);

class UIPetInfoWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The message-table texts of the fullness and intimacy words.
    static int FullnessTextId(int fullness);
    static int IntimacyTextId(int intimacy, int playerJob);
    // A script's illustration name is used only as one file name below the illustration folder.
    static bool IsIllustFileName(const std::string& name);

    UIEditCtrl2* m_nameEdit = nullptr;
    UIBitmapButton* m_renameButton = nullptr;
    WndRectInfo* m_savedRect = nullptr;

private:
    void Rename();
    void OpenCommands();
    void Command(int index);
    void DrawPicture();
};
