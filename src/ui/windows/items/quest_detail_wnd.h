#pragma once
// The details of one quest: its description and summary, its hunting targets with the count of
// the chosen one, and its time limit.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

struct QuestRecord;
class UIStaticText;
class UITextViewer;

class UIQuestDetailWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UITextViewer* m_description = nullptr;
    UITextViewer* m_summary = nullptr;
    int m_questId = 0;
    uint8_t m_huntCount = 0;
    uint8_t m_selectedHunt = 0;
    int m_huntIds[3] = {};
    // 0 to 2 the hunt counts, 3 to 9 the time fields of the quest record.
    int16_t m_questTime[10] = {};
    UIStaticText* m_huntNameText = nullptr;
    // One name per hunt, in the order of m_huntIds.
    std::vector<std::string> m_huntNames{" "};

private:
    void ShowQuest(int questId);
    void TakeTimes(const QuestRecord& quest);
    void OpenTargetList();
    void ShowHuntName(size_t index);
};
