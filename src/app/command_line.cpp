/*
 * Finds the launch switches by searching the whole line for fixed markers, not by splitting it
 * into words, and keeps the result in a CommandLine. ParseCommandLine touches no global and stops
 * at the first unusable switch, so `out` may be partly filled when it returns false.
 * ApplyCommandLine is the separate step that publishes the parsed values, while BlankLaunchToken
 * works directly on argv.
 */
#include "app/command_line.h"

#include <cstring>

#include "app/app_globals.h"
#include "platform/secure_wipe.h"

namespace {

constexpr size_t kTokenMax = 499;
constexpr size_t kAccountMax = 23;
constexpr size_t kClientInfoMax = 63;

// Gives the index one past the word, or the size of the text when no stop follows, so end minus
// start is the word's length. An end equal to `from` means an empty word.
size_t EndOfWord(const std::string& s, size_t from, const char* stops) {
    size_t end = s.find_first_of(stops, from);
    return end == std::string::npos ? s.size() : end;
}

} // namespace

bool ParseCommandLine(const std::string& line, CommandLine& out, std::string& error) {
    out = CommandLine{};
    size_t replay = line.find("Replay");
    out.replay = replay != std::string::npos;

    // A replay never logs in with a token, so "-t:" is not even looked for.
    if (!out.replay) {
        size_t t = line.find("-t:");
        if (t != std::string::npos) {
            size_t begin = t + 3;
            size_t end = EndOfWord(line, begin, " ");
            if (end == begin) {
                error = "The launcher token after \"-t:\" is missing.";
                return false;
            }
            // Copied at most 500 bytes, then cut to 499 characters.
            out.token = line.substr(begin, std::min<size_t>(end - begin, kTokenMax));
            // For "-t:abc bob" the token is 3 to 6 and the account 7 to 10. For "-t:abc" the
            // account would begin at 7, past the size of 6, so the search is skipped and the
            // account counts as missing.
            size_t accountBegin = end + 1;
            size_t accountEnd =
                accountBegin <= line.size() ? EndOfWord(line, accountBegin, " ") : accountBegin;
            if (end >= line.size() || accountEnd == accountBegin) {
                error = "The account name after the launcher token is missing.";
                return false;
            }
            out.account =
                line.substr(accountBegin, std::min(accountEnd - accountBegin, kAccountMax));
            out.tokenLogin = true;
        }
    }

    out.pcSwitch = line.find("pc") != std::string::npos;

    size_t account = line.find("/account:");
    if (account != std::string::npos) {
        size_t begin = account + 9;
        size_t end = EndOfWord(line, begin, "\t ");
        if (end == begin) {
            error = "The file name after \"/account:\" is missing.";
            return false;
        }
        // A file name that is too long is refused, where the token and account are cut.
        if (end - begin > kClientInfoMax) {
            error = "The file name after \"/account:\" is longer than 63 characters.";
            return false;
        }
        out.clientInfoFile = line.substr(begin, end - begin);
    }

    if (out.replay && line.find(".vrf") != std::string::npos) {
        // The name is all that follows the first blank after "Replay", further blanks included.
        size_t blank = line.find(' ', replay);
        if (blank != std::string::npos && blank + 1 < line.size()) {
            out.hasReplayFile = true;
            out.replayFile = line.substr(blank + 1);
        }
    }
    return true;
}

void ApplyCommandLine(const CommandLine& cmd) {
    g_isReplayMode = cmd.replay ? 1 : 0;
    g_isTokenLogin = cmd.tokenLogin ? 1 : 0;
    std::memset(g_launchToken, 0, sizeof g_launchToken);
    std::memset(g_launchAccount, 0, sizeof g_launchAccount);
    // At most size minus one is copied over the zeroed array, which keeps the ending zero.
    std::memcpy(g_launchToken, cmd.token.data(),
                std::min(cmd.token.size(), sizeof g_launchToken - 1));
    std::memcpy(g_launchAccount, cmd.account.data(),
                std::min(cmd.account.size(), sizeof g_launchAccount - 1));
    g_pcSwitch = cmd.pcSwitch ? 1 : 0;
}

void BlankLaunchToken(int argc, char** argv) {
    for (int i = 1; i < argc && argv; ++i) {
        char* t = argv[i] ? std::strstr(argv[i], "-t:") : nullptr;
        if (t)
            platform::SecureWipe(t + 3, std::strlen(t + 3));
    }
}
