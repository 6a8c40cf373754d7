/*
 * Stands in for the program's client information seams in tests: constructing the object installs
 * it together with a message box handler, and destroying it clears both. Code under test then
 * calls it through the seams, while the test fills the tables it answers from and reads back the
 * calls it recorded.
 */
#pragma once

#include "platform/window/message_box.h"
#include "startup/client_info_seams.h"

#include <map>
#include <string>
#include <vector>

// Records what the client information and the script host ask of other subsystems, and serves
// files from memory; the archive and loose-file choices reach the program's file manager.
class FakeClientInfoSeams : public CProgramClientInfoSeams {
public:
    struct Box {
        std::string caption;
        std::string text;
        bool owned;
    };

    FakeClientInfoSeams() {
        SetClientInfoSeams(this);
        // The handler captures this and answers IDOK at once, so no box waits for a click; the
        // object must stay where it was built.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back({r.caption, r.text, r.owner != nullptr});
            return IDOK;
        });
    }
    ~FakeClientInfoSeams() override {
        // Sets null rather than an earlier object, so two of these must not overlap in lifetime.
        SetClientInfoSeams(nullptr);
        platform::SetMessageBoxHandler(nullptr);
    }

    HWND MainWindow() override { return mainWindow; }
    void FlipToGdiSurface() override { ++flips; }
    bool LoadTokenTable(const char* name, std::vector<std::string>& out) override {
        // Names match exactly; on a miss, out keeps whatever it held.
        auto it = tokenTables.find(name);
        if (it == tokenTables.end())
            return false;
        out = it->second;
        return true;
    }
    bool ResourceExists(const char* name) override { return resources.count(name) != 0; }
    void AddWeatherRow(const std::string& map, const std::string& weather) override {
        weatherRows.push_back(map + "=" + weather);
    }
    void SetHomePage(const std::string& page) override { homePage = page; }
    void UseLanguageObject(LanguageObjectKind kind) override { languageObjects.push_back(kind); }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const Box& b : boxes)
            out.push_back(b.text);
        return out;
    }

    // Just a non-null value, not a window: do not pass it to real window calls.
    HWND mainWindow = reinterpret_cast<HWND>(0x1000);
    std::vector<Box> boxes;
    int flips = 0;
    std::map<std::string, std::vector<std::string>> tokenTables;
    // Only the presence of a name counts; the int is not read.
    std::map<std::string, int> resources;
    std::vector<std::string> weatherRows;
    std::string homePage;
    std::vector<LanguageObjectKind> languageObjects;
};
