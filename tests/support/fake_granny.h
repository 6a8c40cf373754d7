#pragma once
// A reader for the granny layer that hands out prepared content for every file it is given,
// so that the model code above the layer can be tested. Installed while it lives.

#include <functional>
#include <memory>

#include "platform/granny/granny.h"

class FakeGrannyReader : public granny::Reader {
public:
    FakeGrannyReader() : m_previous(granny::SetReader(this)) {}
    ~FakeGrannyReader() override { granny::SetReader(m_previous); }
    FakeGrannyReader(const FakeGrannyReader&) = delete;
    FakeGrannyReader& operator=(const FakeGrannyReader&) = delete;

    bool VersionsMatch(int, int, int, int) override { return versionsMatch; }
    std::unique_ptr<granny::File> ReadEntireFileFromMemory(size_t, const uint8_t*) override {
        ++reads;
        if (!makeInfo)
            return nullptr;
        auto file = std::make_unique<granny::File>();
        file->info = makeInfo();
        return file;
    }

    bool versionsMatch = true;
    int reads = 0;
    // Null: every file is unreadable, as with the program's own reader. Its result may be null:
    // a file without information.
    std::function<std::unique_ptr<granny::FileInfo>()> makeInfo;

private:
    granny::Reader* m_previous;
};
