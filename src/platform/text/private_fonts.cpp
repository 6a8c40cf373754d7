/*
 * Keeps the process's own fonts in one map from name to face, guarded by a mutex. LoadEmbeddedFont
 * unwraps a container, checks the reference against its root strings and passes the payload to
 * RegisterFont, which opens and stores it; Find looks the name up later. Entries are added but not
 * removed or replaced, so a pointer from Find stays valid after the lock is released.
 */
#include "platform/text/private_fonts.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/text/eot_file.h"
#include "platform/text/font_face.h"

namespace private_fonts {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<FontFace>> faces;
    // Starts at 1 because a handle of 0 means that nothing was registered.
    uint32_t nextHandle = 1;
};

// Never destroyed: fonts held by other static objects (the font cache) use the faces until
// the very end of the process.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// A font without roots accepts every reference; otherwise the start is compared byte for byte,
// case included.
bool ReferenceAllowed(const std::vector<std::string>& roots, const std::string& reference) {
    if (roots.empty())
        return true;
    for (const std::string& root : roots) {
        if (reference.compare(0, root.size(), root) == 0)
            return true;
    }
    return false;
}

} // namespace

int32_t RegisterFont(std::vector<uint8_t> fontBytes, const std::string& name, uint32_t& handle) {
    handle = 0;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // The name is checked before the bytes are parsed; a second font under a taken name is refused
    // and the first one stays.
    if (registry.faces.count(name))
        return kFontAlreadyExists;
    std::unique_ptr<FontFace> face = FontFace::FromMemory(std::move(fontBytes));
    if (!face)
        return kAddFontFailed;
    registry.faces.emplace(name, std::move(face));
    handle = registry.nextHandle;
    ++registry.nextHandle;
    return kOk;
}

int32_t LoadEmbeddedFont(const std::vector<uint8_t>& eotBytes, const std::string& name,
                         const std::string& referenceUtf8, uint32_t& handle) {
    handle = 0;
    EotFile eot;
    switch (ReadEotFile(eotBytes, eot)) {
    case EotReadResult::kOk:
        break;
    case EotReadResult::kNotEot:
        return kFontDataUnreadable;
    case EotReadResult::kCompressed:
        return kCannotExpand;
    }
    if (!ReferenceAllowed(eot.rootStrings, referenceUtf8))
        return kNotPermitted;
    return RegisterFont(std::move(eot.fontData), name, handle);
}

const FontFace* Find(const std::string& name) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.faces.find(name);
    return found == registry.faces.end() ? nullptr : found->second.get();
}

} // namespace private_fonts
