/*
 * Unpacks a zip archive into a folder with libzip, entirely or not at all. UnpackZipInto opens the
 * archive and Unpack makes two passes over it: the first checks every entry's name and type, the
 * second creates folders and writes files. Any failure makes UnpackZipInto remove the target
 * folder.
 */
#include "platform/files/zip_unpack.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace platform {

namespace {

bool SafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Compares whole components, so "a/../b" is refused while "a..b" passes. A trailing slash only
    // adds an empty last component.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool IsLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read count as a link, which makes Unpack refuse the archive.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;
    // Archives made on Unix keep the file mode in the upper 16 bits.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool WriteEntry(zip_t* archive, zip_uint64_t index, const std::filesystem::path& target) {
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(64 * 1024);
    bool ok = bool(out);
    while (ok) {
        const zip_int64_t n = zip_fread(entry, buffer.data(), buffer.size());
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        out.write(buffer.data(), std::streamsize(n));
        ok = bool(out);
    }
    zip_fclose(entry);
    return ok;
}

bool Unpack(zip_t* archive, const std::filesystem::path& root) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        return false;
    // All entries are checked before the first write, so a refused name leaves nothing unpacked.
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!name || !SafeEntryName(name) || IsLink(archive, zip_uint64_t(i)))
            return false;
        names.emplace_back(name);
    }
    std::error_code error;
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string& name = names[size_t(i)];
        const std::filesystem::path target = root / name;
        // back() needs a non-empty name, which SafeEntryName ensures.
        if (name.back() == '/') {
            std::filesystem::create_directories(target, error);
            if (error)
                return false;
            continue;
        }
        // An archive need not list the folders of its files, so parents are made here.
        std::filesystem::create_directories(target.parent_path(), error);
        if (error || !WriteEntry(archive, zip_uint64_t(i), target))
            return false;
    }
    return true;
}

} // namespace

bool UnpackZipInto(const std::string& archivePath, const std::string& folder) {
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
    bool ok = false;
    if (archive) {
        ok = Unpack(archive, folder);
        zip_discard(archive);
    }
    if (!ok) {
        // This also runs when the archive cannot be opened, and it takes files that were in the
        // folder before the call.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return ok;
}

} // namespace platform
