#pragma once
// The list boxes that show chat: lines with their own colours and sender names, wrapped to the
// width, at most 240 kept by dropping the older half, following the newest line while the player
// has not scrolled up, wrapped again from the unwrapped source store when the width changes, and
// saved as text or as a report closed by a digest of its lines.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_box.h"

class UIChatHisBox : public UIListBox {
public:
    UIChatHisBox();
    ~UIChatHisBox() override;

    void Resize(int w, int h) override;
    bool IsMouseThrough() override;
    void SetShow(int flag) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void CreateAt(int x, int y, int w, int h, int transparent) override;
    void ClearItems() override;
    virtual void AddLine(const char* text, uint32_t colour, const char* name);

    void AddTextWrapped(const char* text, uint32_t colour, const char* name);
    void StoreSourceLine(const char* text, uint32_t colour, const char* name);
    void Resize(int w, int h, bool rewrap);
    void Rewrap();
    void CopySourceLines(const UIChatHisBox& other);
    void TrimLines();
    void TrimSourceLines();
    std::string GetLineName(int index) const;
    // Paths are relative to the base folder; 1 when written, 0 also when the file exists.
    int SaveToFile(const char* path) const;
    int SaveReport(const char* path) const;

    std::vector<uint32_t> m_lineColours;
    uint32_t m_maxLines = 240;
    std::vector<std::string> m_lineNames;
    std::vector<std::string> m_sourceTexts;
    std::vector<uint32_t> m_sourceColours;
    std::vector<std::string> m_sourceNames;

protected:
    // Whether a new line should keep the view on the newest line.
    bool AtBottom() const;
    void FollowNewest();
    uint32_t LineColour(int row) const;
    // The x of a line under the right-to-left rule; -1 when lines are left-aligned.
    int RightAlignedX(const std::string& row, int margin) const;
};

// An opaque chat box with its own background.
class UIChatHisBox2 : public UIChatHisBox {
public:
    bool IsMouseThrough() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    void CreateAt(int x, int y, int w, int h, int transparent) override;

    int m_backRgb2[3] = {255, 255, 255};
};

// The chat room's members: the selection is drawn, and long names show as a tooltip.
class UIMemberListBox : public UIChatHisBox2 {
public:
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
};

// A letter of the mail view: thin bars, no names, and lines with a prefix.
class UIChatHisBox3 : public UIChatHisBox2 {
public:
    using UIChatHisBox::Resize;
    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    virtual void AddPlainLine(const char* text, uint32_t colour);
    void AddPrefixedText(const char* text, uint32_t colour, const char* prefix);

    int m_autoScroll = 1;
    int m_textHeight = 12;
};

// The 28-character key of a chat report: each little-endian quarter of the digest in base 36,
// least significant digit first, padded with "0".
std::string ReportKey(const uint8_t (&hash)[16]);
// A path relative to the base folder as the disk names it.
std::string BaseFolderPath(const char* path);
