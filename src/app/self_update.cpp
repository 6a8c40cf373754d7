#include "app/self_update.h"

#include <filesystem>

#include "app/sound_seams.h"
#include "common/format.h"

namespace fs = std::filesystem;

void ApplyAiPatch(const std::string& folder) {
    std::error_code ec;
    const fs::path base(folder);
    const fs::path patch = base / "AI_patch", ai = base / "AI", backup = base / "AI_backup";
    if (!fs::exists(fs::symlink_status(patch, ec)) || !fs::exists(fs::symlink_status(ai, ec))) {
        return;
    }
    // There is no recycle bin to send the old backup to: it goes for good.
    if (fs::exists(fs::symlink_status(backup, ec)))
        fs::remove_all(backup, ec);
    fs::rename(ai, backup, ec);
    fs::rename(patch, ai, ec);
}

bool ApplySelfUpdate(const std::string& launcher, const std::string& updateFile,
                     const std::string& folder) {
    ApplyAiPatch(folder);
    if (!IsPlainFileName(launcher) || !IsPlainFileName(updateFile))
        return false;
    std::error_code ec;
    const fs::path base(folder);
    const fs::path launcherPath = base / launcher, updatePath = base / updateFile;
    if (!fs::is_regular_file(fs::symlink_status(updatePath, ec)))
        return false;

    SoundSeams& seams = GetSoundSeams();
    std::string text =
        seams.serviceType() == 12
            ? FormatString("%s foi modificada. Clique em Ok para continuar.", launcher.c_str())
            : FormatString("%s is changed. Press ok to restart", launcher.c_str());
    if (seams.messageBox(text, "Alert", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return false;

    if (fs::exists(fs::symlink_status(launcherPath, ec))) {
        fs::permissions(launcherPath, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(launcherPath, ec);
    }
    fs::rename(updatePath, launcherPath, ec);
    if (ec)
        return false;
    // The patch process writes a plain file; the launcher must be able to run.
    fs::permissions(launcherPath, fs::perms::owner_exec | fs::perms::owner_read,
                    fs::perm_options::add, ec);
    // Only a launcher that really started may end this program.
    return seams.runProgram(launcherPath.string());
}
