// Layers point one way: every #include of a source file of the tree must be an edge the
// table below allows. A data library stays free of the framework, the framework's core free
// of what stands above it, a dialog library free of the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDataLibraries = {"store", "settings", "query", "editor", "maint", "print"};

// The folders whose files may include anything of the tree.
const std::set<std::string> kFree = {"tests", "bench", "tools", "fuzz", "demo"};

// The dialog libraries in their order: each may include those of lower rank.
const std::map<std::string, int> kUiRank = {{"store/ui", 0}, {"query/ui", 1}, {"editor/ui", 2},
                                            {"maint/ui", 3}, {"print/ui", 3}, {"settings/ui", 3}};

// The framework's subfolders and which other subfolders each may include beside the core.
const std::map<std::string, std::set<std::string>> kTvFolders = {
    {"tv/controls", {}},       {"tv/menus", {}},    {"tv/lists", {}},
    {"tv/help", {"tv/lists"}}, {"tv/terminal", {}}, {"tv/headless", {}},
};

// Every file of the framework's core in the order they build on each other: a file includes
// only files of a lower rank (and its own header). The program stands above all of the
// framework. A core file the table does not know is refused.
const std::map<std::string, int> kCoreRank = {
    {"tv/geometry", 0}, {"tv/keys", 0},       {"tv/commands", 0}, {"tv/checks", 0}, {"tv/cp437", 0},
    {"tv/syserror", 0}, {"tv/host", 0},       {"tv/event", 1},    {"tv/screen", 1}, {"tv/drawbuf", 2},
    {"tv/backend", 2},  {"tv/eventqueue", 3}, {"tv/view", 4},     {"tv/group", 4},  {"tv/frame", 5},
    {"tv/hotkey", 5},   {"tv/palettes", 5},   {"tv/window", 6},   {"tv/dialog", 7}, {"tv/program", 8},
};

// A view and its owning group know each other: the one pair of one rank.
const std::set<std::pair<std::string, std::string>> kCorePairs = {{"tv/view", "tv/group"}, {"tv/group", "tv/view"}};

// The layer of a file of the tree: "store", "store/ui", "tv", "tv/lists", "screen" ...;
// "free" for tests and tools, empty for a folder the table does not know.
std::string LayerOf(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return {};
    const std::string top = path.substr(0, slash);
    const std::string rest = path.substr(slash + 1);
    const size_t next = rest.find('/');
    const std::string sub = next == std::string::npos ? std::string() : rest.substr(0, next);
    if (kFree.count(top)) return "free";
    if (top == "platform" || top == "help" || top == "screen" || top == "app") return top;
    if (std::find(kDataLibraries.begin(), kDataLibraries.end(), top) != kDataLibraries.end())
        return sub == "ui" ? top + "/ui" : top;
    if (top == "tv") return sub.empty() ? "tv" : "tv/" + sub;
    return {};
}

bool IsTv(const std::string& layer) { return layer == "tv" || layer.rfind("tv/", 0) == 0; }
bool IsData(const std::string& layer) {
    return std::find(kDataLibraries.begin(), kDataLibraries.end(), layer) != kDataLibraries.end();
}

// "tv/window.cpp" and "tv/window.h" -> "tv/window".
std::string Stem(const std::string& path) { return path.substr(0, path.rfind('.')); }

bool IsRankedCoreFile(const std::string& path) { return kCoreRank.count(Stem(path)) > 0; }

// Inside the framework's core: each file above what it includes.
bool CoreAllows(const std::string& from, const std::string& to) {
    if (!IsRankedCoreFile(from) || !IsRankedCoreFile(to)) return false;
    if (Stem(from) == Stem(to) || kCorePairs.count({Stem(from), Stem(to)})) return true;
    return kCoreRank.at(Stem(to)) < kCoreRank.at(Stem(from));
}

bool LayerAllows(const std::string& from, const std::string& to, const std::string& target) {
    if (from == "free" || from == "app" || from == to) return true;
    if (to.empty() || to == "free" || to == "app") return false;
    if (from == "platform" || from == "help") return false;
    if (IsData(from)) {
        if (target == "tv/cp437.h") return true;
        if (from == "store" || from == "settings") return to == "platform";
        if (to == "store" || to == "settings" || to == "platform") return true;
        return to == "editor" && (from == "maint" || from == "print");
    }
    if (from == "tv") return false;
    if (IsTv(from)) {
        auto it = kTvFolders.find(from);
        return it != kTvFolders.end() && (to == "tv" || it->second.count(to) > 0);
    }
    if (from == "screen") return IsTv(to) || to == "settings" || to == "platform" || to == "help";
    if (kUiRank.count(from)) {
        if (IsData(to) || IsTv(to) || to == "platform" || to == "screen" || to == "help") return true;
        auto other = kUiRank.find(to);
        return other != kUiRank.end() && other->second < kUiRank.at(from);
    }
    return false;
}

// " (rank 2 includes rank 7)" for an edge inside the core, to show which way it points.
std::string RanksOf(const std::string& file, const std::string& target) {
    if (!IsRankedCoreFile(file) || !IsRankedCoreFile(target)) return {};
    return " (rank " + std::to_string(kCoreRank.at(Stem(file))) + " includes rank " +
           std::to_string(kCoreRank.at(Stem(target))) + ")";
}

// Whether a file (path from the root) may include target (path from the root).
bool Allowed(const std::string& file, const std::string& target) {
    const std::string from = LayerOf(file);
    const std::string to = LayerOf(target);
    if (from == "tv" && to == "tv") return CoreAllows(file, target);
    // The program is the framework's top: nothing else of it includes it.
    if (IsTv(from) && Stem(target) == "tv/program" && from != "tv") return false;
    return LayerAllows(from, to, target);
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".c" || ext == ".hpp" || ext == ".inc";
}

// Every source file below the root, build trees and hidden folders left out.
std::vector<std::string> SourceFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        if (it->is_directory() && (p.filename().string().front() == '.' || fs::exists(p / "CMakeCache.txt"))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsSource(p)) files.push_back(fs::relative(p, root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The files of the tree a file includes, as paths from the root: quoted includes relative
// to the file when it is there, else from the root; angle includes only of our folders.
std::vector<std::string> IncludesOf(const fs::path& root, const std::string& file) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> targets;
    std::ifstream in(root / file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, m, include)) continue;
        const std::string name = m[2];
        const fs::path beside = fs::path(file).parent_path() / name;
        if (m[1] == "\"" && fs::exists(root / beside)) targets.push_back(beside.lexically_normal().generic_string());
        else if (m[1] == "\"" || (!LayerOf(name).empty() && fs::exists(root / name))) targets.push_back(name);
    }
    return targets;
}

TEST(Layers, EveryIncludeOfTheTreeFollowsTheTable) {
    const fs::path root = LEXOMAT_SOURCE_DIR;
    std::vector<std::string> refused;
    size_t edges = 0;
    for (const std::string& file : SourceFiles(root)) {
        if (LayerOf(file).empty() && file.find('/') != std::string::npos) {
            refused.push_back(file + ": its folder is not in the layer table");
            continue;
        }
        if (LayerOf(file) == "tv" && !IsRankedCoreFile(file)) {
            refused.push_back(file + ": a file of the framework's core missing from its rank table");
            continue;
        }
        for (const std::string& target : IncludesOf(root, file)) {
            ++edges;
            if (!Allowed(file, target)) refused.push_back(file + " -> " + target + RanksOf(file, target));
        }
    }
    EXPECT_GT(edges, 0u) << "no includes found below " << root;
    std::string list;
    for (const std::string& r : refused) list += "  " + r + "\n";
    EXPECT_TRUE(refused.empty()) << "include edges the layer table does not allow:\n" << list;
}

TEST(Layers, TheTableRefusesEdgesThatPointTheWrongWay) {
    struct TCase {
        const char* file;
        const char* target;
        bool allowed;
    };
    const TCase cases[] = {
        {"platform/file.cpp", "platform/file.h", true},
        {"platform/file.cpp", "store/file_set.h", false},
        {"store/records.cpp", "platform/file.h", true},
        {"store/records.cpp", "tv/cp437.h", true},
        {"store/records.cpp", "tv/view.h", false},
        {"store/records.cpp", "editor/editor.h", false},
        {"settings/profile.cpp", "store/file_set.h", false},
        {"query/options.cpp", "settings/profile.h", true},
        {"query/options.cpp", "editor/editor.h", false},
        {"query/schedule.cpp", "store/schedule_file.h", true},
        {"store/schedule_file.cpp", "query/schedule.h", false},
        {"editor/list.cpp", "store/schedule_file.h", true},
        {"editor/list.cpp", "query/schedule.h", false},
        {"maint/duplicates.cpp", "query/schedule.h", false},
        {"maint/sort.cpp", "editor/editor.h", true},
        {"print/list.cpp", "query/options.h", false},
        {"tv/view.cpp", "tv/program.h", false},
        {"tv/view.cpp", "tv/host.h", true},
        {"tv/frame.cpp", "tv/window.h", false},
        {"tv/frame.cpp", "tv/group.h", true},
        {"tv/group.cpp", "tv/frame.h", false},
        {"tv/window.cpp", "tv/frame.h", true},
        {"tv/view.h", "tv/drawbuf.h", true},
        {"tv/drawbuf.h", "tv/dialog.h", false},
        {"tv/drawbuf.h", "tv/backend.h", false},
        {"tv/backend.h", "tv/drawbuf.h", false},
        {"tv/eventqueue.cpp", "tv/backend.h", true},
        {"tv/geometry.h", "tv/unranked.h", false},
        {"tv/unranked.h", "tv/geometry.h", false},
        {"tv/palettes.cpp", "tv/program.h", false},
        {"tv/program.cpp", "tv/program.h", true},
        {"tv/view.cpp", "tv/controls/button.h", false},
        {"tv/menus/statusline.cpp", "tv/program.h", false},
        {"tv/help/helpwindow.cpp", "tv/lists/scroller.h", true},
        {"tv/lists/scroller.cpp", "tv/help/helpfile.h", false},
        {"tv/controls/button.cpp", "platform/file.h", false},
        {"screen/message.cpp", "tv/controls/button.h", true},
        {"screen/message.cpp", "help/helpcontexts.h", true},
        {"screen/message.cpp", "store/file_set.h", false},
        {"screen/message.cpp", "app/dispatch.h", false},
        {"store/ui/file_list.cpp", "screen/message.h", true},
        {"store/ui/file_list.cpp", "query/ui/picker.h", false},
        {"editor/ui/record.cpp", "query/ui/picker.h", true},
        {"print/ui/list.cpp", "editor/ui/choose_half.h", true},
        {"print/ui/list.cpp", "maint/ui/sort.h", false},
        {"settings/ui/colours.cpp", "tv/program.h", true},
        {"editor/ui/record.cpp", "app/dispatch.h", false},
        {"app/dispatch.cpp", "maint/ui/sort.h", true},
        {"tests/app/shell_test.cpp", "app/trainer.h", true},
        {"fuzz/records.cpp", "store/records.h", true},
        {"newfolder/x.cpp", "platform/file.h", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(Allowed(c.file, c.target), c.allowed) << c.file << " -> " << c.target;
}

}  // namespace
