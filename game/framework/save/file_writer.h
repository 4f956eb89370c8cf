// FileWriter: text-file edits and folder walks for tools (insert at markers, replace, copy trees).
#pragma once

#include <string>
#include <vector>

namespace game {

// Every write rewrites the whole file in UTF-8 without a byte-order mark. Problems are
// logged (the messages tools look for), never thrown.
class FileWriter {
public:
    // Removes any copies of `text`, then puts it on a line of its own at the line break at or
    // before the end of the first (or last) `marker`; appends it when there is no break.
    static void WriteSpecifyBelow(const std::string& file, const std::string& marker, const std::string& text,
                                  bool findFirst);
    // Unless the file already holds `text`, inserts it just before the character preceding
    // the first `marker` (at the very start when the marker opens the file).
    static void WriteSpecifyFront(const std::string& file, const std::string& marker, const std::string& text);
    // From the first `keyText`, takes the run between the first two `symbol` characters
    // (both included) and replaces every keyText+run with keyText+newSymbol+newValue+newSymbol.
    static void ReplaceContentBySymbo(const std::string& file, const std::string& keyText, const std::string& symbol,
                                      const std::string& newValue, const std::string& newSymbol = "");
    static void ReplaceContent(const std::string& file, const std::string& oldText, const std::string& newText);

    // Leaf folders (no sub-folders) at any depth below `root`; with onlyHaveFile, only those
    // holding files.
    static std::vector<std::string> FindChildDirectory(const std::string& root, bool onlyHaveFile);
    // Adds the leaf folders below `folder` to `list`. Hidden folders (and system ones, which
    // this platform does not have) are entered at the first level only when allowed.
    static void GetEndDirectories(const std::string& folder, std::vector<std::string>& list, bool onlyHaveFile,
                                  bool system, bool hidden);
    static std::vector<std::string> FindAllFileInfoInDir(const std::string& root);

    // The part of `path` from the first "Assets" on; "" (and a message) when there is none.
    static std::string ObsPathToRelativePath(const std::string& path);
    // The `level`-th folder name from the end (1 = the last part).
    static std::string GetFolderFolderNameByFolderLevel(const std::string& path, int level);

    // Copies a folder tree, overwriting files, skipping files whose name ends with
    // `ignoreSuffix` (an empty suffix skips nothing).
    static void CopyDirectory(const std::string& source, const std::string& target, const std::string& ignoreSuffix);
    static void WriteFile(const std::string& file, const std::string& text);
};

}  // namespace game
