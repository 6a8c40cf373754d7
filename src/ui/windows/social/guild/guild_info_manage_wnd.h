#pragma once
// The guild's information page: its figures, emblem, tendency chart, allies and hostile guilds;
// for the master the emblem upload, the disband box and the breaking of a relation.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/social/guild/guild_wnd.h"

class UIBitmapButton;

// Why an emblem file was not prepared for upload.
enum class EmblemRefusal {
    kNone,
    kBadName,    // not a plain name of the folder listing
    kTooBig,     // larger than any 24 x 24 picture needs
    kUnreadable, // could not be read
    kNotEmblem,  // does not decode to a 24 x 24 picture
    kTooLong,    // does not compress into one upload packet
};

// The biggest emblem file read, and the most compressed bytes one upload packet carries.
constexpr size_t kMaxEmblemFileBytes = 16 * 1024;
constexpr size_t kMaxEmblemUploadBytes = 2044;

// Reads the file `name` of `folder` (a name of `listed` only), checks that it is a 24 x 24
// picture and compresses it into `out`.
EmblemRefusal PrepareEmblemUpload(const std::string& folder, const std::string& name,
                                  const std::vector<std::string>& listed,
                                  std::vector<uint8_t>& out);

// The tendency chart's dot for the horizontal and vertical values.
void TendencyDot(int horizontal, int vertical, int& x, int& y);

class UIGuildInfoManageWnd : public UIGuildWnd {
public:
    UIGuildInfoManageWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int GetTabIndex() const override { return 0; }

    // The emblem folder, as the listing and the upload read it.
    static std::string EmblemFolder();
    void ListEmblemFiles();
    // False when the file was refused (a box says why when it was too long).
    bool LoadEmblemFile(const std::string& name);

    UIBitmapButton* m_editEmblem = nullptr;
    UIBitmapButton* m_disband = nullptr;
    std::vector<std::string> m_emblemFiles;
    std::string m_emblemName;
    std::vector<uint8_t> m_emblemBytes;
    int m_guildId = 0;
    int m_emblemVersion = 0;
    int m_allySelected = -1;
    int m_hostileSelected = -1;

private:
    void MakeEmblemName();
    void PlaceMasterButtons();
    void ChooseEmblem(int index);
    void BreakRelation();
    void DrawRelations(int relation, int top, int selected);
};
