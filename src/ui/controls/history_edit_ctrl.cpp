/*
 * Keeps entered texts and lets messages 18 and 19 step back and forward through them. In both
 * classes m_index is the place in the list, and an index equal to the list's size means the fresh
 * line after the newest entry. The whisper field stores its name when it loses focus; the chat
 * field stores a line when PushHistory is called.
 */
#include "ui/controls/history_edit_ctrl.h"

#include <algorithm>

namespace {

constexpr size_t kHistorySize = 30;

} // namespace

void UIWhisperEditCtrl::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    // An empty text puts browsing back at the fresh line, so the next message 18 starts from the
    // newest name.
    if (!text || !*text)
        m_index = int(m_names.size());
}

void UIWhisperEditCtrl::OnKillFocus() {
    RememberName();
    SyncFromInput();
    Invalidate();
}

void UIWhisperEditCtrl::RememberName() {
    const std::string text = GetText();
    if (text.empty()) {
        m_index = int(m_names.size());
        return;
    }
    if (std::find(m_names.begin(), m_names.end(), text) != m_names.end())
        return;
    if (m_index == int(m_names.size())) {
        // With 30 names and m_index 30, the oldest is dropped and m_index becomes 29, the slot the
        // new name then takes, so the field still shows it.
        if (m_names.size() >= kHistorySize) {
            --m_index;
            m_names.erase(m_names.begin());
        }
        m_names.push_back(text);
    } else {
        m_names.push_back(text);
        m_index = int(m_names.size()) - 1;
    }
    m_index = std::clamp(m_index, 0, int(m_names.size()));
    SetText(m_index < int(m_names.size()) ? m_names[size_t(m_index)].c_str() : "");
}

intptr_t UIWhisperEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    if (message == 18) {
        if (m_names.empty())
            return 0;
        if (m_index > 0)
            --m_index;
        // RememberName stores no empty names, so this SetText does not reset m_index.
        SetText(m_names[size_t(std::min(m_index, int(m_names.size()) - 1))].c_str());
        OnSetFocus();
        return 0;
    }
    if (message == 19) {
        if (m_names.empty() || m_index >= int(m_names.size()))
            return 0;
        ++m_index;
        SetText(m_index < int(m_names.size()) ? m_names[size_t(m_index)].c_str() : "");
        OnSetFocus();
        return 0;
    }
    return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
}

UIChatEditCtrl::UIChatEditCtrl() {
    m_lines.reserve(kHistorySize);
}

void UIChatEditCtrl::OnLBtnDown(int x, int y) {
    UIEditCtrl::OnLBtnDown(x, y);
    // Passes the click on, shifted by the field's position into the parent's coordinates.
    if (m_parent)
        m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UIChatEditCtrl::PushHistory() {
    const std::string text = GetText();
    if (text.empty())
        return;
    if (m_index == int(m_lines.size())) {
        if (m_lines.size() >= kHistorySize) {
            --m_index;
            m_lines.erase(m_lines.begin());
        }
        m_lines.push_back(text);
    } else if (m_index >= 0 && m_index < int(m_lines.size())) {
        // An edited recalled line replaces its own entry instead of being added. With m_index 2 of
        // 5 lines, slot 2 is overwritten and the field then shows slot 3, ready to send.
        m_lines[size_t(m_index)] = text;
    }
    ++m_index;
    SetText(m_index < int(m_lines.size()) ? m_lines[size_t(m_index)].c_str() : "");
}

intptr_t UIChatEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    if (message == 18) {
        if (m_lines.empty())
            return 0;
        // Unfinished text is saved only on leaving the fresh line; saving at later steps would
        // overwrite it with a recalled line. Message 19 brings it back.
        if (m_index == int(m_lines.size()))
            m_savedLine = GetText();
        if (m_index > 0)
            --m_index;
        SetText(m_lines[size_t(std::min(m_index, int(m_lines.size()) - 1))].c_str());
        OnSetFocus();
        return 0;
    }
    if (message == 19) {
        if (m_lines.empty() || m_index >= int(m_lines.size()))
            return 0;
        ++m_index;
        SetText(m_index == int(m_lines.size()) ? m_savedLine.c_str()
                                               : m_lines[size_t(m_index)].c_str());
        OnSetFocus();
        return 0;
    }
    return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
}
