// XML from arbitrary bytes: the document tree is walked whole, each element's text taken, and
// the same bytes are read as the client-information file, its connections chosen in turn.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/client_info.h"
#include "app/client_info_seams.h"
#include "files/file_mgr.h"
#include "files/xml_reader.h"
#include "platform/window/message_box.h"

namespace {

// Nothing outside the file is there: no tables, resources, archives or language objects.
class QuietSeams : public CClientInfoSeams {
public:
    HWND MainWindow() override { return nullptr; }
    void FlipToGdiSurface() override {}
    bool LoadTokenTable(const char*, std::vector<std::string>&) override { return false; }
    bool ResourceExists(const char*) override { return false; }
    bool AddPak(const char*) override { return false; }
    void SetReadFolder() override {}
    void AddWeatherRow(const std::string&, const std::string&) override {}
    void SetHomePage(const std::string&) override {}
    void UseLanguageObject(LanguageObjectKind) override {}
};

std::filesystem::path g_folder;

// The error_code overload reports failure without throwing, which matters because this runs as an
// exit handler.
void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

void SetUp() {
    // Static because its address is handed out and must stay valid after SetUp returns.
    static QuietSeams links;
    SetClientInfoSeams(&links);
    // Answers each message box with IDOK at once, so no input waits for a user.
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
    std::string pattern = (std::filesystem::temp_directory_path() / "gc_xml_fuzz_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    g_folder = pattern;
    std::filesystem::create_directories(g_folder / "data");
    // Registered after g_folder was constructed, so the handler runs before that path is
    // destroyed.
    std::atexit(RemoveFolder);
    g_fileMgr.Clear();
    g_fileMgr.SetDiskRoot(g_folder.string());
}

size_t Walk(XMLElement* element, int depth) {
    size_t sum = 0;
    for (XMLElement* e = element->GetFirstChild(); e; e = e->GetNextSibling()) {
        sum += e->GetText().size() + std::string(e->GetName()).size();
        // FindNext returning its own element would trap a caller stepping through same-named
        // siblings in an endless loop.
        if (e->FindNext(e->GetName()) == e)
            __builtin_trap();
        // Bounds the recursion so that deeply nested input can't exhaust the stack; children of
        // elements met at depth 256 are not visited.
        if (depth < 256)
            sum += Walk(e, depth + 1);
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (SetUp(), true);
    (void)ready;
    const char* text = reinterpret_cast<const char*>(data);
    XMLDocument doc;
    // The end pointer marks the limit, as the input has no terminating zero.
    doc.Parse(text, text + size);
    volatile size_t sum = Walk(&doc, 0);
    (void)sum;

    FILE* file = std::fopen((g_folder / "data" / "clientinfo.xml").c_str(), "wb");
    if (!file)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, file);
    // Closing flushes the bytes to disk, so it must come before LoadClientInfo.
    std::fclose(file);
    g_fileMgr.ForgetDiskListings();
    LoadClientInfo("clientinfo.xml");
    // Twelve pairs are tried, negative indices included, whether or not the file listed such
    // connections.
    for (int connection = -1; connection < 3; ++connection)
        for (int sub = -1; sub < 2; ++sub)
            SelectConnection(connection, sub);
    (void)GetAdminColor(1);
    // Clears what this input loaded so it doesn't carry over into the next run in the same
    // process.
    ClearClientInfo();
    return 0;
}
