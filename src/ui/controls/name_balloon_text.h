#pragma once
// Name plates above actors: outlined lines of the actor's name record with an optional guild
// emblem, written across or top to bottom in columns.

#include <string>

#include "ui/controls/balloon_text.h"

class UINameBalloonText : public UIBalloonText {
public:
    UINameBalloonText();
    ~UINameBalloonText() override;

    void OnDraw() override;
    virtual void SetEmblemName(const char* name);
    // names: the name, then three further texts as the zone server sends them.
    virtual void SetNameInfo(const std::string (&names)[4], bool cutAtHash);
    virtual void SetSingleName(const char* text);

    std::string m_emblemName;
    int m_plateWidth = 0;

protected:
    // The emblem picture when it is known and loads.
    class CBitmapRes* EmblemPicture();
};

class UIVerticalNameBalloonText : public UINameBalloonText {
public:
    void OnDraw() override;
    void SetEmblemName(const char* name) override;
    void SetNameInfo(const std::string (&names)[4], bool cutAtHash) override;
    void SetSingleName(const char* text) override;

    int m_plateHeight = 0;
};
