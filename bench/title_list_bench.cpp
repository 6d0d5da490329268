// The skin browser's title list for a folder of 10,000 skins, beside the least any reader
// must do for it: open each file, read its length byte and title, close it.
#include "bench_process.h"
#include "store/skin_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSkinCount = 10000;

// A folder of whole skins, made once and removed when the program ends.
class SkinFolder {
public:
    static SkinFolder &Get() {
        static SkinFolder folder;
        return folder;
    }
    const std::string &Path() const { return folder_.Path(); }
    const std::vector<std::string> &Names() const { return names_; }

private:
    SkinFolder() {
        const std::string &path = folder_.Path();
        for (int i = 0; i < kSkinCount; ++i) {
            const std::string name = "skin" + std::to_string(i) + ".zrp";
            const std::string bytes = zorp::bench::WholeSkinBytes(i);
            std::FILE *file = std::fopen((path + "/" + name).c_str(), "wb");
            if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
                std::fclose(file) != 0) {
                std::perror("writing a skin");
                std::abort();
            }
        }
        if (zorp::ListSkinFiles(path, names_)) {
            std::perror("listing the skins");
            std::abort();
        }
    }

    zorp::bench::TemporaryFolder folder_;
    std::vector<std::string> names_;
};

// The floor: per file one open, a read of the length byte, a read of the title, one close.
std::vector<std::string> BareTitles(const std::string &folder,
                                    const std::vector<std::string> &names) {
    std::vector<std::string> titles;
    titles.reserve(names.size());
    for (const std::string &name : names) {
        const int fd = ::open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        std::string title;
        unsigned char length = 0;
        if (fd >= 0 && ::read(fd, &length, 1) == 1 && length > 100) {
            title.resize(length - 100);
            const ssize_t got = ::read(fd, title.data(), title.size());
            title.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        }
        if (fd >= 0)
            ::close(fd);
        titles.push_back(std::move(title));
    }
    return titles;
}

// The floor of the listing: the folder's names and nothing else.
std::vector<std::string> BareNames(const std::string &folder) {
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir))
            names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

void BM_ReadSkinTitles(benchmark::State &state) {
    const SkinFolder &folder = SkinFolder::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(zorp::ReadSkinTitles(folder.Path(), folder.Names()));
    state.SetItemsProcessed(state.iterations() * kSkinCount);
}

void BM_BareTitleLoop(benchmark::State &state) {
    const SkinFolder &folder = SkinFolder::Get();
    // Only a floor that gets the same titles is a fair one.
    if (BareTitles(folder.Path(), folder.Names()) !=
        zorp::ReadSkinTitles(folder.Path(), folder.Names())) {
        state.SkipWithError("the bare loop reads other titles");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BareTitles(folder.Path(), folder.Names()));
    state.SetItemsProcessed(state.iterations() * kSkinCount);
}

// What a change of folder costs the browser: the listing, its order and the titles.
void BM_TitleListRebuild(benchmark::State &state) {
    const SkinFolder &folder = SkinFolder::Get();
    for (auto _ : state) {
        std::vector<std::string> files;
        (void)zorp::ListSkinFiles(folder.Path(), files);
        benchmark::DoNotOptimize(zorp::ReadSkinTitles(folder.Path(), files));
    }
    state.SetItemsProcessed(state.iterations() * kSkinCount);
}

void BM_BareListAndTitleLoop(benchmark::State &state) {
    const SkinFolder &folder = SkinFolder::Get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareNames(folder.Path()));
        benchmark::DoNotOptimize(BareTitles(folder.Path(), folder.Names()));
    }
    state.SetItemsProcessed(state.iterations() * kSkinCount);
}

} // namespace

// The folder's files live in the page cache, so the figures vary from run to run: the
// median of several repetitions is what counts.
BENCHMARK(BM_ReadSkinTitles)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly();
BENCHMARK(BM_BareTitleLoop)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly();
BENCHMARK(BM_TitleListRebuild)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly();
BENCHMARK(BM_BareListAndTitleLoop)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly();

BENCHMARK_MAIN();
