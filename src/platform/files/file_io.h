#pragma once
// The file layer's reach into the operating system: descriptors, whole reads, memory maps,
// folder listings and stat. Paths are local ('/' separators).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// -1 when the file cannot be opened.
int OpenForReading(const std::string& path);
// Made empty (or new, 0644) and open for reading and writing.
int CreateForWriting(const std::string& path);
// Open for writing at the end, made private to the user (0600) when new; a link is not
// followed. -1 when it cannot be opened.
int OpenForAppending(const std::string& path);
void CloseFile(int fd);

// The size of the regular file behind fd; false for anything else.
bool RegularFileSize(int fd, uint64_t* size);
// The size of whatever is behind fd; 0 when it cannot be asked.
uint64_t DescriptorSize(int fd);

// Reads exactly count bytes, going on after interrupted or short reads: from the descriptor's
// position, or from offset when it is not negative (the position then stays). False at the end
// of the file or on an error.
bool ReadAll(int fd, void* buffer, size_t count, int64_t offset = -1);
// origin: 0 from the start, 1 from the position, 2 from the end.
bool SeekFile(int fd, int64_t distance, int origin);

// A read-only private view of the first size bytes; null when it cannot be mapped.
const uint8_t* MapReadOnly(int fd, size_t size);
void Unmap(const uint8_t* view, size_t size);

// Something exists at the path (a link is followed).
bool PathExists(const std::string& path);
// The folder's change stamp in nanoseconds; false when there is no such folder.
bool FolderChangeTime(const std::string& folder, int64_t* stamp);
// The names in the folder, "." and ".." left out, in the order the system gives them. False
// when the folder cannot be listed.
bool ListFolder(const std::string& folder, std::vector<std::string>* names);

} // namespace platform
