/*
 * Keeps data files, local files and resource names in three separate stores. A test fills them
 * through the Add methods, the code under test queries them through the CTextFileSource interface,
 * and the list of reads shows afterwards what was requested. Destruction registers null, not an
 * earlier source, so lifetimes should not overlap.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "text/token_text_files.h"

// An in-memory data folder for the text tables: installs itself while it lives.
class FakeTextFiles final : public CTextFileSource {
public:
    FakeTextFiles() { SetTextFiles(this); }
    ~FakeTextFiles() override { SetTextFiles(nullptr); }

    void Add(const std::string& name, const std::string& bytes) { files[name] = bytes; }
    void AddLocal(const std::string& name, const std::string& bytes) { localFiles[name] = bytes; }
    void AddResource(const std::string& name) { resources.insert(name); }

    // Looks in files alone, by exact, case-sensitive name, and adds nothing to reads.
    bool FileExists(const std::string& name) override { return files.count(name) != 0; }
    bool ResourceExists(const std::string& name) override { return resources.count(name) != 0; }
    bool ReadFile(const std::string& name, std::vector<char>& bytes) override;
    bool ReadLocalTextFile(const std::string& name, std::vector<char>& bytes) override;

    std::map<std::string, std::string> files;
    std::map<std::string, std::string> localFiles;
    std::set<std::string> resources;
    std::vector<std::string> reads; // every name asked for, in order
};
