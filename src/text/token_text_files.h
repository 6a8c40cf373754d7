#pragma once

#include <string>
#include <vector>

// How the text tables and the language object reach files: the data folder through the archives
// or the disk, the resource manager's existence test, and plain files of the current folder.
class CTextFileSource {
public:
    virtual ~CTextFileSource() = default;
    // The file layer's FileExists: in an archive or on disk under the data folder.
    virtual bool FileExists(const std::string& name) = 0;
    // CResMgr::Exists: the name under its resource type's folder.
    virtual bool ResourceExists(const std::string& name) = 0;
    // The whole file through CFile; false when it cannot be opened or read.
    virtual bool ReadFile(const std::string& name, std::vector<char>& bytes) = 0;
    // A file of the current folder read as text (CR LF pairs become LF).
    virtual bool ReadLocalTextFile(const std::string& name, std::vector<char>& bytes) = 0;
};

// The source in use; never null.
CTextFileSource& TextFiles();

// Tests install their own source; null puts the default back, which the program keeps.
void SetTextFiles(CTextFileSource* source);
