/*
 * Edits text files by loading them whole, changing the string in memory and writing it back, and
 * also lists, names and copies folders. The marker and replace methods share one path: ReadAll
 * decodes the bytes, the edit runs on the string, WriteFile replaces the file. A missing file or
 * marker is logged and ends the call before WriteFile, so the disk copy stays untouched.
 * FileWriter keeps no state and takes no lock, so callers must not overlap edits of one file.
 */
#include "game/framework/save/file_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "game/framework/util/framework_config.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration. An empty file gives zero bytes, not nullopt, which is kept for a file that
    // cannot be opened.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FrameworkConfig::g_utf_8_Encodeing.GetString(bytes);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty `from` matches at every position, so the loop below would never end.
    if (from.empty()) return;
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Steps past the inserted text so it is not searched again: replacing "a" with "aa" would
        // otherwise loop forever.
        pos += to.size();
    }
}

void MarkerMissing(const std::string& file, const std::string& marker) {
    engine::Log::Error(file + "中没有找到标致" + marker);
}

void FileMissing(const std::string& file) { engine::Log::Error(file + "路径下文件不存在"); }

bool IsHidden(const fs::path& p) {
    const auto name = p.filename().string();
    return !name.empty() && name[0] == '.';
}

// An error ends the loop and counts as no sub-folder, so CollectLeaves treats an unreadable folder
// as a leaf; HasFiles then reports it as holding none.
bool HasSubfolders(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) return true;
    return false;
}

bool HasFiles(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec)) return true;
    return false;
}

std::vector<fs::path> Subfolders(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) out.push_back(it->path());
    // Directory iteration has no set order; sorting makes the leaf list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Depth-first. `folder` itself is never added, even when it has no sub-folders, because only its
// children are tested.
void CollectLeaves(const fs::path& folder, std::vector<std::string>& list, bool onlyHaveFile, bool hidden) {
    for (const auto& sub : Subfolders(folder)) {
        if (!hidden && IsHidden(sub)) continue;
        if (!HasSubfolders(sub)) {
            if (!onlyHaveFile || HasFiles(sub)) list.push_back(sub.string());
        } else {
            CollectLeaves(sub, list, onlyHaveFile, true);  // the flags hold at the first level only
        }
    }
}

}  // namespace

void FileWriter::WriteSpecifyBelow(const std::string& file, const std::string& marker, const std::string& text,
                                   bool findFirst) {
    auto content = ReadAll(file);
    if (!content) return FileMissing(file);
    std::string s = *content;
    // Must come before the marker search: removal shifts offsets, and it lets a repeated call move
    // the text instead of piling up copies.
    ReplaceAll(s, text, "");
    const std::size_t at = findFirst ? s.find(marker) : s.rfind(marker);
    // The empty check is needed because searching for an empty marker succeeds.
    if (at == std::string::npos || marker.empty()) return MarkerMissing(file, marker);
    const std::size_t after = at + marker.size();
    const std::size_t br = s.rfind('\n', after);
    if (br == std::string::npos) {
        engine::Log::Error("找不到结尾标识符号，添加到最后:" + text);
        s += "\n" + text;
    } else {
        // With "a\nM\nb" and marker "M", `after` and `br` are both 3, so inserting "T" gives
        // "a\nM\nT\n\nb"; the old break stays behind the new one.
        s.insert(br, "\n" + text + "\n");
    }
    WriteFile(file, s);
}

void FileWriter::WriteSpecifyFront(const std::string& file, const std::string& marker, const std::string& text) {
    auto content = ReadAll(file);
    if (!content) return FileMissing(file);
    std::string s = *content;
    if (s.find(text) != std::string::npos) return;
    const std::size_t at = s.find(marker);
    if (at == std::string::npos || marker.empty()) return MarkerMissing(file, marker);
    // For "x\nM" the marker is at 2 and the text goes in at 1, before the line break, so text
    // meant for its own line must start with a break.
    s.insert(at == 0 ? 0 : at - 1, text);
    WriteFile(file, s);
}

void FileWriter::ReplaceContentBySymbo(const std::string& file, const std::string& keyText, const std::string& symbol,
                                       const std::string& newValue, const std::string& newSymbol) {
    if (!fs::is_regular_file(file)) return FileMissing(file);
    auto content = ReadAll(file);
    if (!content) return FileMissing(file);
    std::string s = *content;
    const std::size_t key = s.find(keyText);
    if (key == std::string::npos || keyText.empty()) return MarkerMissing(file, keyText);
    if (symbol.empty()) return MarkerMissing(file, symbol);
    const std::size_t open = s.find(symbol[0], key);
    // Without the npos test, open + 1 would wrap to 0 and search from the start of the file.
    const std::size_t close = open == std::string::npos ? open : s.find(symbol[0], open + 1);
    if (close == std::string::npos) return MarkerMissing(file, symbol);
    const std::string run = s.substr(open, close - open + 1);
    const std::string& ns = newSymbol.empty() ? symbol : newSymbol;
    // The match needs keyText directly followed by the run. With key `v=`, symbol `"` and value 2,
    // `v="1" v="3"` becomes `v="2" v="3"`: later keys change only if they hold the same old value.
    ReplaceAll(s, keyText + run, keyText + ns + newValue + ns);
    WriteFile(file, s);
}

void FileWriter::ReplaceContent(const std::string& file, const std::string& oldText, const std::string& newText) {
    if (!fs::is_regular_file(file)) return FileMissing(file);
    auto content = ReadAll(file);
    if (!content) return FileMissing(file);
    std::string s = *content;
    ReplaceAll(s, oldText, newText);
    WriteFile(file, s);
}

std::vector<std::string> FileWriter::FindChildDirectory(const std::string& root, bool onlyHaveFile) {
    std::vector<std::string> list;
    GetEndDirectories(root, list, onlyHaveFile, true, true);
    return list;
}

void FileWriter::GetEndDirectories(const std::string& folder, std::vector<std::string>& list, bool onlyHaveFile,
                                   bool /*system*/, bool hidden) {
    CollectLeaves(folder, list, onlyHaveFile, hidden);
}

std::vector<std::string> FileWriter::FindAllFileInfoInDir(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(it->path().string());
    // An error ends the walk early, and the files found up to then are still returned, sorted by
    // full path.
    std::sort(out.begin(), out.end());
    return out;
}

std::string FileWriter::ObsPathToRelativePath(const std::string& path) {
    const std::size_t at = path.find("Assets");
    if (at == std::string::npos) {
        engine::Log::Error("路径非法，无法将" + path + "转换为本地路径！");
        return "";
    }
    return path.substr(at);
}

std::string FileWriter::GetFolderFolderNameByFolderLevel(const std::string& path, int level) {
    if (level < 1) {
        engine::Log::Error("至少从1开始");
        return "";
    }
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Start may equal the size after a trailing slash; that pass finds an empty part, skips it and
    // breaks. "a//b/" gives a and b.
    while (start <= p.size()) {
        const std::size_t slash = p.find('/', start);
        const std::size_t end = slash == std::string::npos ? p.size() : slash;
        if (end > start) parts.push_back(p.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // The level must stay below the part count minus one: "a/b/c/d" gives d for 1, c for 2 and ""
    // for 3.
    if (parts.size() < 2 || static_cast<std::size_t>(level) >= parts.size() - 1) return "";
    return parts[parts.size() - static_cast<std::size_t>(level)];
}

void FileWriter::CopyDirectory(const std::string& source, const std::string& target, const std::string& ignoreSuffix) {
    // The filesystem calls here throw, so the first failure ends the whole copy with one message;
    // files already copied stay in the target.
    try {
        const fs::path from(source);
        const fs::path to(target);
        fs::create_directories(to);
        for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
            const auto rel = fs::relative(it->path(), from);
            if (it->is_directory()) {
                fs::create_directories(to / rel);
                continue;
            }
            const auto name = it->path().string();
            // Tested for files only; a folder whose name ends with the suffix is still created and
            // walked.
            if (!ignoreSuffix.empty() && name.ends_with(ignoreSuffix)) continue;
            fs::create_directories((to / rel).parent_path());
            fs::copy_file(it->path(), to / rel, fs::copy_options::overwrite_existing);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void FileWriter::WriteFile(const std::string& file, const std::string& text) {
    // Binary mode writes line breaks exactly as they stand in the string; trunc drops the old
    // content on opening.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace game
