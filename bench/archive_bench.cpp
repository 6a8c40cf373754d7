// Reading every entry of a large archive against zlib alone on the same deflated bytes, and the
// table lookup and open of a 100,000-entry archive.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

#include "files/archive.h"
#include "files/mem_map_file.h"
#include "support/allocation_counter.h"
#include "support/archive_writer.h"

namespace {

// Entries with an index below this count are small and the rest are large, so GetCorpus makes
// 20,200 in all.
constexpr int kSmallFiles = 20000;
constexpr int kLargeFiles = 200;

// About one append in four is a random byte and the others are words from a short list, so the
// text deflates, but not to almost nothing.
std::string MakeContent(std::mt19937& random, size_t size) {
    static const char* words[] = {"frame ",  "sprite ",  "0x3F ",    "layer ", "\x01\x00\x02\x00",
                                  "motion ", "palette ", "\xFF\xFE", "12 ",    "attack "};
    std::string out;
    // The longest word has 8 characters, so the loop can overshoot by at most 7 and the string
    // never regrows.
    out.reserve(size + 16);
    while (out.size() < size) {
        if (random() % 4 == 0)
            out += static_cast<char>(random());
        else
            out += words[random() % 10];
    }
    // Cuts off the overshoot, because the caller records the requested size as the entry's real
    // size.
    out.resize(size);
    return out;
}

struct Corpus {
    // names, deflated and realSizes run in parallel: index i means the same entry in each. This
    // relies on Encode returning the entries in the order they were added.
    std::vector<std::string> names;
    std::vector<std::vector<uint8_t>> deflated; // the entries' zlib streams
    std::vector<uint32_t> realSizes;
    // The uncompressed bytes of one pass over all the entries, about 107 million with these size
    // ranges.
    uint64_t totalReal = 0;
    std::string folder;
    std::string archives[3]; // plain, mixed, header-scrambled
};

// Indexed by kind, in the same order as Corpus::archives and the benchmark argument; the labels in
// BM_ArchiveReadAll follow that order too.
const uint8_t kKindFlags[3] = {PAK_FILE, PAK_FILE | PAK_MIXED, PAK_FILE | PAK_HEADER};

// Builds the corpus on the first call and returns the same one afterwards. The benchmarks call it
// before their timed loop, so the building is not measured.
const Corpus& GetCorpus() {
    static std::unique_ptr<Corpus> corpus;
    if (corpus)
        return *corpus;
    corpus = std::make_unique<Corpus>();
    // The fixed seed gives the same sizes and contents on each run, which keeps results
    // comparable.
    std::mt19937 random(1234);
    std::vector<std::string> contents;
    for (int i = 0; i < kSmallFiles + kLargeFiles; ++i) {
        bool large = i >= kSmallFiles;
        // Large entries take 131,072 to 524,287 bytes, small ones 64 to 4,063.
        size_t size = large ? 128 * 1024 + random() % (384 * 1024) : 64 + random() % 4000;
        contents.push_back(MakeContent(random, size));
        corpus->names.push_back("data\\bench\\" + std::string(large ? "large" : "small") +
                                std::to_string(i) + (large ? ".gnd" : ".spr"));
        corpus->realSizes.push_back(static_cast<uint32_t>(size));
        corpus->totalReal += size;
    }
    // The process id keeps two runs at the same time from sharing a folder.
    corpus->folder = (std::filesystem::temp_directory_path() /
                      ("gc_archive_bench_" + std::to_string(::getpid())))
                         .string();
    std::filesystem::create_directories(corpus->folder);
    for (int kind = 0; kind < 3; ++kind) {
        CArchiveWriter writer;
        for (size_t i = 0; i < contents.size(); ++i)
            writer.Add(corpus->names[i], contents[i], kKindFlags[kind]);
        std::vector<CArchiveWriter::Entry> entries = writer.Encode();
        // Only the plain kind supplies the streams, since BM_ZlibAlone hands them straight to
        // uncompress. The copy stops at m_compressedSize, leaving out whatever m_stored holds
        // beyond it.
        if (kind == 0) {
            for (const auto& entry : entries)
                corpus->deflated.emplace_back(entry.m_stored.begin(),
                                              entry.m_stored.begin() + entry.m_compressedSize);
        }
        corpus->archives[kind] = corpus->folder + "/kind" + std::to_string(kind) + ".dnf";
        WriteFileBytes(corpus->archives[kind], writer.Assemble(entries));
    }
    // Registered after the static pointer was set up, so at exit it runs before that pointer is
    // destroyed and GetCorpus still finds the corpus.
    std::atexit([] { std::filesystem::remove_all(GetCorpus().folder); });
    return *corpus;
}

void BM_ZlibAlone(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        for (size_t i = 0; i < corpus.deflated.size(); ++i) {
            // The same zeroed block of real size + 8 as in BM_ArchiveReadAll, so both loops pay
            // equally for memory and the difference is the archive's own work.
            std::unique_ptr<uint8_t[]> block(new uint8_t[corpus.realSizes[i] + 8]());
            // uncompress reads this as the room available and overwrites it with the length
            // produced, so it has to be set again for each entry.
            uLongf length = corpus.realSizes[i];
            int result = ::uncompress(block.get(), &length, corpus.deflated[i].data(),
                                      corpus.deflated[i].size());
            if (result != Z_OK)
                state.SkipWithError("inflate failed");
            benchmark::DoNotOptimize(block.get());
        }
    }
    // Counts uncompressed bytes, as BM_ArchiveReadAll does, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.totalReal));
}
BENCHMARK(BM_ZlibAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the file manager does for each name: look up, allocate real size + 8, read.
void BM_ArchiveReadAll(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    int kind = static_cast<int>(state.range(0));
    // Declared before pak, which is opened on its address, and therefore destroyed after it.
    CMemMapFile file(corpus.archives[kind].c_str());
    CDPak pak;
    if (!pak.Open(&file)) {
        state.SkipWithError("archive did not open");
        return;
    }
    // Hashed ahead of the loop, so the timing covers lookup, allocation and reading but not
    // hashing.
    std::vector<HashedName> names;
    for (const std::string& name : corpus.names)
        names.emplace_back(name);
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        for (const HashedName& name : names) {
            PakEntry entry;
            if (!pak.Find(name, &entry)) {
                state.SkipWithError("entry missing");
                break;
            }
            std::unique_ptr<uint8_t[]> block(new uint8_t[entry.m_realSize + 8]());
            if (!pak.Read(entry, block.get(), entry.m_realSize))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(block.get());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.totalReal));
    state.SetLabel(kind == 0 ? "plain" : kind == 1 ? "mixed" : "header");
}
BENCHMARK(BM_ArchiveReadAll)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A table of 100,000 names like those of the game data.
struct BigTable {
    std::vector<uint8_t> bytes;
    // Shuffled after filling while absent keeps the order of adding, so equal indexes in the two
    // do not belong together.
    std::vector<HashedName> present;
    std::vector<HashedName> absent;
};

const BigTable& GetBigTable() {
    static std::unique_ptr<BigTable> table;
    if (table)
        return *table;
    table = std::make_unique<BigTable>();
    static const char* folders[] = {"data\\sprite\\\xB8\xF3\xBD\xBA\xC5\xCD\\",
                                    "data\\texture\\\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\\",
                                    "data\\model\\prontera\\", "data\\wav\\effect\\"};
    // Parallel to folders: one k picks both, so a name's extension fits its folder.
    static const char* extensions[] = {".spr", ".bmp", ".rsm", ".wav"};
    CArchiveWriter writer;
    std::mt19937 random(77);
    for (int i = 0; i < 100000; ++i) {
        int k = static_cast<int>(random() % 4);
        // The running index makes each name unique even when the random number repeats.
        std::string name = std::string(folders[k]) + "item_" + std::to_string(random()) + "_" +
                           std::to_string(i) + extensions[k];
        // One byte of content is enough, because the benchmarks on this table only open it and
        // look names up.
        writer.Add(name, "x", PAK_FILE | PAK_MIXED);
        table->present.emplace_back(name);
        // The extra letter gives an ending such as ".sprx", which no added name has, so these
        // lookups must miss.
        table->absent.emplace_back(name + "x");
    }
    // Lookups then do not follow the order in which the entries were added.
    std::shuffle(table->present.begin(), table->present.end(), random);
    table->bytes = writer.Build();
    return *table;
}

// Times one Find per iteration with names hashed beforehand, cycling through the list.
// BM_HashAndFindIn100k adds the cost of hashing.
void BM_FindIn100k(benchmark::State& state) {
    const BigTable& table = GetBigTable();
    CMemBytesFile file(table.bytes);
    CDPak pak;
    if (!pak.Open(&file)) {
        state.SkipWithError("archive did not open");
        return;
    }
    // Argument 1 looks up names that are in the table, 0 names that are not.
    bool hits = state.range(0) == 1;
    const std::vector<HashedName>& names = hits ? table.present : table.absent;
    size_t i = 0;
    PakEntry entry;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pak.Find(names[i], &entry));
        if (++i == names.size())
            i = 0;
    }
    state.SetLabel(hits ? "hit" : "miss");
}
BENCHMARK(BM_FindIn100k)->Arg(1)->Arg(0);

// Find as the file manager calls it: the name is hashed first.
void BM_HashAndFindIn100k(benchmark::State& state) {
    const BigTable& table = GetBigTable();
    CMemBytesFile file(table.bytes);
    CDPak pak;
    pak.Open(&file);
    size_t i = 0;
    for (auto _ : state) {
        // Built from the text in each iteration, so the hashing falls inside the timed part.
        HashedName name(table.present[i].m_text);
        benchmark::DoNotOptimize(pak.Find(name, nullptr));
        if (++i == table.present.size())
            i = 0;
    }
}
BENCHMARK(BM_HashAndFindIn100k);

// The pak is local to the loop, so its construction and destruction are timed along with Open; the
// file object is set up once outside.
void BM_Open100k(benchmark::State& state) {
    const BigTable& table = GetBigTable();
    CMemBytesFile file(table.bytes);
    for (auto _ : state) {
        CDPak pak;
        if (!pak.Open(&file))
            state.SkipWithError("archive did not open");
        benchmark::DoNotOptimize(pak.GetEntryCount());
    }
}
BENCHMARK(BM_Open100k)->Unit(benchmark::kMillisecond);

} // namespace
