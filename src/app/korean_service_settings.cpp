/*
 * Reads the embedded font names, their reference texts and the operator accounts from the
 * "Service" key and hands them to the text services. g_regKeyPath must be set before the call,
 * since the key is built from it. Both setters run even when no value was found, with empty lists.
 */
#include "app/korean_service_settings.h"

#include <string>
#include <vector>

#include "app/client_info.h"
#include "platform/registry/registry.h"
#include "text/embedded_font.h"
#include "text/msg_string.h"

namespace {

using platform::RegHive;

constexpr int kFaceFiles = 9;
constexpr int kAllowedReferences = 4;
constexpr int kGm2Accounts = 5;
constexpr size_t kTextBytes = 256;

// The values "<prefix>1" to "<prefix><count>" that are there, in that order.
std::vector<std::string> ReadTexts(const std::string& key, const std::string& prefix, int count) {
    // Gaps close up: with only values 1 and 3 present the result has two entries, so an index does
    // not tell a value's number.
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) {
        std::string text;
        const std::string name = prefix + std::to_string(i);
        if (platform::RegQueryString(RegHive::LocalMachine, key, name, text, kTextBytes) &&
            !text.empty())
            texts.push_back(text);
    }
    return texts;
}

} // namespace

void LoadKoreanServiceSettings() {
    const std::string service = g_regKeyPath + "\\Service";
    EmbedFontConfig fonts;
    fonts.fileNames = ReadTexts(service, "EmbedFont", kFaceFiles);
    platform::RegQueryString(RegHive::LocalMachine, service, "EmbedFontReference", fonts.reference,
                             kTextBytes);
    fonts.allowedReferences = ReadTexts(service, "EmbedFontAllowed", kAllowedReferences);
    SetEmbedFontConfig(fonts);

    std::vector<uint32_t> operators;
    for (int i = 1; i <= kGm2Accounts; ++i) {
        uint32_t account = 0;
        // Success of the read decides, not the number, so a stored 0 is passed on too.
        if (platform::RegQueryDword(RegHive::LocalMachine, service,
                                    "Gm2Account" + std::to_string(i), account))
            operators.push_back(account);
    }
    SetGm2AccountIds(operators);
}
