/*
 * Runs FileWriter's text edits, path helpers and folder walks against real files in a scratch
 * folder. An edit test writes the starting content, makes one call and compares the whole file
 * afterwards, so unwanted changes elsewhere in the file show up too. Missing markers, files and
 * folders are checked through the log messages they cause, which a Capture has to be in place to
 * collect before the call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "game/framework/save/file_writer.h"
#include "support/fault_file_ops.h"

using game::FileWriter;

namespace {

class SaveFileWriter : public ::testing::Test {
protected:
    // Binary mode keeps line breaks exactly as given. The temporary stream closes at the end of
    // the statement, so the content is on disk before FileWriter opens the file.
    void Put(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
    std::string Get() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Touch(const std::string& rel) {
        const auto p = dir.path / rel;
        std::filesystem::create_directories(p.parent_path());
        // The file's content is its own relative path, so a copy shows which file it came from.
        std::ofstream(p) << rel;
    }
    std::string Rel(const std::string& p) { return std::filesystem::relative(p, dir.path).string(); }

    // Must stay above file, whose initializer uses it: members are initialized in the order they
    // are declared.
    sample::ScratchDir dir{"save_file_writer"};
    std::string file = (dir.path / "code.txt").string();
};

}  // namespace

TEST_F(SaveFileWriter, InsertsAtMarkers) {
    // first picks the first marker in the file or, when false, the last. message is a part of the
    // expected log text, or null where none is checked.
    struct Case {
        const char* before;
        const char* marker;
        const char* text;
        bool first;
        const char* after;
        const char* message;
    };
    // The inserted text is followed by two line breaks, so X goes in as "X\n\n". In the third row
    // the old X is removed but its line break stays, which leaves the empty line before q. In the
    // fourth there is no line break at all, so X goes to the end on a new line.
    const Case below[] = {
        // The marker ends its line: the text goes on the line after it.
        {"a\nMARK\nb\n", "MARK", "X", true, "a\nMARK\nX\n\nb\n", nullptr},
        // Mid-line: at the last break before the marker's end, i.e. above the marker's line.
        {"a\nxx MARK yy\nb", "MARK", "X", true, "a\nX\n\nxx MARK yy\nb", nullptr},
        // Copies already there are taken out first; the last marker when asked.
        {"MARK\nX\nq\nMARK\n", "MARK", "X", false, "MARK\n\nq\nMARK\nX\n\n", nullptr},
        {"MARK", "MARK", "X", true, "MARK\nX", "找不到结尾标识符号，添加到最后:X"},
        {"abc\n", "MARK", "X", true, "abc\n", "中没有找到标致MARK"},
    };
    for (const auto& c : below) {
        Put(c.before);
        engine::Log::Capture cap;
        FileWriter::WriteSpecifyBelow(file, c.marker, c.text, c.first);
        EXPECT_EQ(Get(), c.after) << c.before;
        if (c.message) {
            EXPECT_TRUE(cap.Contains(c.message)) << c.before;
        }
    }

    // Before a marker inside a line, the text lands ahead of the space: "abc MARK" becomes "abcX
    // MARK". A file that starts with the marker gets it at the very beginning, and one that
    // already contains X is left unchanged. The first flag is not used for these rows.
    const Case front[] = {
        {"abc MARK", "MARK", "X", true, "abcX MARK", nullptr},
        {"MARK here", "MARK", "X", true, "XMARK here", nullptr},
        {"X abc MARK", "MARK", "X", true, "X abc MARK", nullptr},
        {"abc", "MARK", "X", true, "abc", "中没有找到标致MARK"},
    };
    for (const auto& c : front) {
        Put(c.before);
        engine::Log::Capture cap;
        FileWriter::WriteSpecifyFront(file, c.marker, c.text);
        EXPECT_EQ(Get(), c.after) << c.before;
        if (c.message) {
            EXPECT_TRUE(cap.Contains(file + c.message)) << c.before;
        }
    }
}

TEST_F(SaveFileWriter, ReplacesContent) {
    Put(R"(version = "1.0"; v2 version = "1.0"; other = "1.0")");
    // Replaces what stands between the two quotes after each "version = ", so both versions change
    // from 1.0 to 2.5. The value after "other = " has the same text but not the marker, and stays.
    FileWriter::ReplaceContentBySymbo(file, "version = ", "\"", "2.5");
    EXPECT_EQ(Get(), R"(version = "2.5"; v2 version = "2.5"; other = "1.0")");
    // The last argument is written in place of the surrounding quotes, so "2.5" becomes '3' with
    // single quotes.
    FileWriter::ReplaceContentBySymbo(file, "version = ", "\"", "3", "'");
    EXPECT_EQ(Get(), R"(version = '3'; v2 version = '3'; other = "1.0")");

    FileWriter::ReplaceContent(file, "other", "其他");
    EXPECT_EQ(Get(), R"(version = '3'; v2 version = '3'; 其他 = "1.0")");

    engine::Log::Capture cap;
    FileWriter::ReplaceContentBySymbo(file, "missing = ", "\"", "1");
    EXPECT_TRUE(cap.Contains(file + "中没有找到标致missing = "));
    const std::string none = (dir.path / "none.txt").string();
    FileWriter::ReplaceContent(none, "a", "b");
    FileWriter::ReplaceContentBySymbo(none, "a", "\"", "b");
    // Each of the two calls reports the missing file once, and the next line checks that neither
    // created it.
    EXPECT_EQ(cap.Count(none + "路径下文件不存在"), 2u);
    EXPECT_FALSE(std::filesystem::exists(none));
}

TEST_F(SaveFileWriter, PathHelpers) {
    engine::Log::Capture cap;
    // Keeps the path from "Assets" onward; a path without that folder gives an empty string and a
    // message.
    EXPECT_EQ(FileWriter::ObsPathToRelativePath("/home/dev/game/Assets/Art/a.png"), "Assets/Art/a.png");
    EXPECT_EQ(FileWriter::ObsPathToRelativePath("/tmp/x.png"), "");
    EXPECT_TRUE(cap.Contains("路径非法，无法将/tmp/x.png转换为本地路径！"));

    EXPECT_EQ(FileWriter::GetFolderFolderNameByFolderLevel("a/b/c/d.txt", 1), "d.txt");
    // Levels count from the end, with 1 as the last name. Backslashes separate names too, and the
    // doubled one adds no empty name: the parts are a, b, c and d.txt, so level 2 is c.
    EXPECT_EQ(FileWriter::GetFolderFolderNameByFolderLevel("a\\b\\\\c\\d.txt", 2), "c");
    EXPECT_EQ(FileWriter::GetFolderFolderNameByFolderLevel("a/b/c/d.txt", 3), "");
    EXPECT_EQ(FileWriter::GetFolderFolderNameByFolderLevel("a/b/c/d.txt", 0), "");
    EXPECT_TRUE(cap.Contains("至少从1开始"));
}

TEST_F(SaveFileWriter, WalksAndCopiesFolders) {
    Touch("tree/a/a1/f.txt");
    // Left empty on purpose: it is listed with the flag false and dropped with it true, which is
    // the difference the two walks below show.
    std::filesystem::create_directories(dir.path / "tree/a/a2");
    Touch("tree/b/g.txt");
    Touch("tree/b/g.txt.meta");
    Touch("tree/.hidden/h/i.txt");
    const std::string root = (dir.path / "tree").string();

    std::vector<std::string> rel;
    for (const auto& p : FileWriter::FindChildDirectory(root, false)) rel.push_back(Rel(p));
    // Only folders without subfolders are listed, so tree/a and tree/.hidden are absent themselves
    // although their children appear.
    EXPECT_EQ(rel, (std::vector<std::string>{"tree/.hidden/h", "tree/a/a1", "tree/a/a2", "tree/b"}));
    rel.clear();
    for (const auto& p : FileWriter::FindChildDirectory(root, true)) rel.push_back(Rel(p));
    EXPECT_EQ(rel, (std::vector<std::string>{"tree/.hidden/h", "tree/a/a1", "tree/b"}));
    std::vector<std::string> list;
    FileWriter::GetEndDirectories(root, list, false, false, false);
    EXPECT_EQ(list.size(), 3u);  // the hidden folder is skipped
    // The files are f.txt, g.txt, g.txt.meta and i.txt, so this walk counts hidden folders and
    // .meta files.
    EXPECT_EQ(FileWriter::FindAllFileInfoInDir(root).size(), 4u);

    const std::string copy = (dir.path / "copy").string();
    Touch("copy/b/g.txt");  // overwritten
    std::ofstream(dir.path / "copy/b/g.txt") << "old";
    // Files ending in .meta are left out, while the empty folder a2 is still created in the copy.
    FileWriter::CopyDirectory(root, copy, ".meta");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "copy/a/a1/f.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "copy/a/a2"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "copy/b/g.txt.meta"));
    std::ifstream in(dir.path / "copy/b/g.txt");
    // Touch wrote the source's relative path into it, so this text proves that "old" was
    // overwritten by the file from tree.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "tree/b/g.txt");

    engine::Log::Capture cap;
    FileWriter::CopyDirectory((dir.path / "missing").string(), copy, "");
    // A missing source folder gives exactly one message.
    EXPECT_EQ(cap.Messages().size(), 1u);

    FileWriter::WriteFile(file, "第一行\n");
    EXPECT_EQ(Get(), "第一行\n");
}
