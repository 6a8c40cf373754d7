/*
 * Serves reads from the in-memory maps, listing each request before the lookup so that misses show
 * up too.
 */
#include "support/fake_text_files.h"

bool FakeTextFiles::ReadFile(const std::string& name, std::vector<char>& bytes) {
    reads.push_back(name);
    // A miss leaves the buffer empty; an empty file does as well, but returns true.
    bytes.clear();
    auto found = files.find(name);
    if (found == files.end())
        return false;
    bytes.assign(found->second.begin(), found->second.end());
    return true;
}

bool FakeTextFiles::ReadLocalTextFile(const std::string& name, std::vector<char>& bytes) {
    // A local read of "a.txt" is listed as "local:a.txt".
    reads.push_back("local:" + name);
    bytes.clear();
    auto found = localFiles.find(name);
    if (found == localFiles.end())
        return false;
    bytes.assign(found->second.begin(), found->second.end());
    return true;
}
