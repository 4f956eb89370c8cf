// Type discovery through the type registry, and the zip helpers with their path guard.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/framework/util/assembly_extension.h"
#include "game/framework/assets/zip_utility.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace typetest {
// Covers two helpers that share no state: finding registered types by their bases, and packing and
// unpacking zip archives. The small type tree here, with two interfaces, a panel with two children
// and an outsider, is what the lookup test searches. The zip tests write an archive with libzip
// into a temporary folder, unpack it through UnZip, and compare the files on disk, the callback's
// records and the log.
struct IShow {
    virtual ~IShow() = default;
};
struct IShowMore : IShow {};
struct Panel : IShow {};
struct HomePanel : Panel {};
struct ShopPanel : Panel {};
struct Other {
    virtual ~Other() = default;
};
}  // namespace typetest

// Each line names the type's direct base, and the lookup follows the chain, so HomePanel is found
// under IShow through Panel. The order of these lines is the order that the test expects back.
GAME_REGISTER_TYPE(typetest::IShow, Interface);
GAME_REGISTER_TYPE(typetest::IShowMore, Interface, typetest::IShow);
GAME_REGISTER_TYPE(typetest::Panel, Class, typetest::IShow);
GAME_REGISTER_TYPE(typetest::HomePanel, Class, typetest::Panel);
GAME_REGISTER_TYPE(typetest::ShopPanel, Class, typetest::Panel);
GAME_REGISTER_TYPE(typetest::Other, Class);

namespace {

using game::AssemblyExtension;

std::vector<std::string> Names(const std::vector<const game::TypeEntry*>& v) {
    std::vector<std::string> out;
    for (auto* e : v) out.push_back(e->name);
    return out;
}

TEST(ExtensionsTypes, InheritingClassesAndInterfacesInRegistrationOrder) {
    // The type asked for is part of its own answer when it is a class. Asked about IShow, the same
    // call leaves out both interfaces, which GetAllInheritInterFace returns instead.
    EXPECT_EQ(Names(AssemblyExtension::GetInheritClass<typetest::Panel>()),
              (std::vector<std::string>{"Panel", "HomePanel", "ShopPanel"}));
    EXPECT_EQ(Names(AssemblyExtension::GetInheritClass<typetest::IShow>()),
              (std::vector<std::string>{"Panel", "HomePanel", "ShopPanel"}));
    EXPECT_EQ(Names(AssemblyExtension::GetAllInheritInterFace<typetest::IShow>()),
              (std::vector<std::string>{"IShow", "IShowMore"}));
    // Lookup takes the name with its namespace, while the entry's own name, as listed above, is
    // the short one.
    ASSERT_NE(AssemblyExtension::GetDefaultAssemblyType("typetest::HomePanel"), nullptr);
    EXPECT_EQ(AssemblyExtension::GetDefaultAssemblyType("typetest::Nope"), nullptr);
    ASSERT_NE(AssemblyExtension::DefaultScriptAssembly(), nullptr);
    EXPECT_EQ(AssemblyExtension::GetAssembly("game"), nullptr);
    EXPECT_TRUE(AssemblyExtension::GetTypeList("game").empty());

    typetest::HomePanel home;
    typetest::Other other;
    EXPECT_EQ((AssemblyExtension::GetInterFaceInstance<typetest::Panel, typetest::IShow>(&home)), &home);
    EXPECT_EQ((AssemblyExtension::GetInterFaceInstance<typetest::Other, typetest::IShow>(&other)), nullptr);
}

class ExtensionsZip : public ::testing::Test {
protected:
    shelter_test::TempDir tmp{"shelter_zip"};
    fs::path dir = tmp.path();

    // Builds an archive in memory from (name, content) pairs; a name ending in '/' is a folder,
    // content "->target" makes a symbolic link entry.
    std::vector<std::uint8_t> Archive(const std::vector<std::pair<std::string, std::string>>& entries) {
        fs::path file = dir / "in.zip";
        int err = 0;
        zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        // zip_source_buffer does not copy its data, so each content must stay in place until
        // zip_close writes the archive. The reserve matters for that: a growing vector would move
        // its strings, and short ones keep their characters inside the string object itself.
        std::vector<std::string> keep;
        keep.reserve(entries.size());
        for (auto& [name, content] : entries) {
            if (!name.empty() && name.back() == '/') {
                zip_dir_add(za, name.c_str(), 0);
                continue;
            }
            keep.push_back(content.rfind("->", 0) == 0 ? content.substr(2) : content);
            zip_source_t* src = zip_source_buffer(za, keep.back().data(), keep.back().size(), 0);
            zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE);
            // A link in a zip is a file whose content is the target path and whose Unix mode says
            // link. The mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is
            // 0xA1FF, stored as 0xA1FF0000.
            if (content.rfind("->", 0) == 0)
                zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
        // The archive reaches the disk only here, so the file is read back after this call.
        zip_close(za);
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

struct Recorder : game::UnZip {
    std::vector<std::string> pre, post;
    std::vector<bool> finished;
    std::string refuse;
    bool OnPreUnzip(const game::ZipEntry& e) override {
        pre.push_back(e.name);
        // Answering false skips this one entry; the run goes on and can still finish with true.
        return e.name != refuse;
    }
    void OnPostUnzip(const game::ZipEntry& e) override { post.push_back(e.name); }
    void OnFinished(bool ok) override { finished.push_back(ok); }
};

TEST_F(ExtensionsZip, ExtractsTreesAndHonoursTheCallback) {
    auto bytes = Archive({{"data/", ""}, {"data/a.txt", "alpha"}, {"data/sub/", ""}, {"data/sub/b.txt", "beta"},
                          {"skip.txt", "no"}});
    Recorder rec;
    rec.refuse = "skip.txt";
    fs::path out = dir / "out";
    EXPECT_TRUE(game::UnZip::UnzipFile(bytes, out, "", &rec));
    EXPECT_EQ(Read(out / "data/a.txt"), "alpha");
    EXPECT_EQ(Read(out / "data/sub/b.txt"), "beta");
    EXPECT_FALSE(fs::exists(out / "skip.txt"));
    // OnPostUnzip is called for extracted files alone: the two folders and the refused entry do
    // not appear.
    EXPECT_EQ(rec.post, (std::vector<std::string>{"data/a.txt", "data/sub/b.txt"}));
    EXPECT_EQ(rec.finished, std::vector<bool>{true});
}

TEST_F(ExtensionsZip, EntriesThatWouldLeaveTheFolderAreSkipped) {
    auto bytes = Archive({{"../escape.txt", "x"}, {"ok/", ""}, {"ok/../../escape2.txt", "x"}, {"/abs.txt", "x"},
                          {"ok/link", "->/etc/passwd"}, {"ok/fine.txt", "fine"}});
    fs::path out = dir / "out";
    engine::Log::Capture cap;
    // Skipping an entry is not a failure, so the result is still true. From out,
    // "ok/../../escape2.txt" would climb to the folder above it, which is why the checks below
    // look in dir.
    EXPECT_TRUE(game::UnZip::UnzipFile(bytes, out));
    EXPECT_EQ(Read(out / "ok/fine.txt"), "fine");
    EXPECT_FALSE(fs::exists(dir / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir / "escape2.txt"));
    EXPECT_FALSE(fs::exists(out / "abs.txt"));
    EXPECT_FALSE(fs::exists(fs::path("/abs.txt")));
    // symlink_status looks at the link itself; a plain exists(path) would follow it and answer for
    // the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(out / "ok/link")));
    EXPECT_GE(cap.Count("skipped unsafe entry"), 3u);
}

TEST_F(ExtensionsZip, EmptyOutputPathFailsOnceForEveryForm) {
    auto bytes = Archive({{"a.txt", "a"}});
    Recorder r1, r2, r3;
    // Archive also leaves in.zip on disk, so the same content can be given as bytes, as a path and
    // as a stream.
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(game::UnZip::UnzipFile(bytes, "", "", &r1));
    EXPECT_FALSE(game::UnZip::UnzipFile(dir / "in.zip", "", "", &r2));
    EXPECT_FALSE(game::UnZip::UnzipFile(&in, "", "", &r3));
    for (auto* r : {&r1, &r2, &r3}) EXPECT_EQ(r->finished, std::vector<bool>{false});
}

TEST_F(ExtensionsZip, MissingFolderOfAFileFailsAndDamagedArchivesDoNotReachTheCallback) {
    // There is no "nofolder/" entry before the file, and the unpacker does not create the folder
    // by itself, so writing the file fails. The tree in the first zip test lists its folders for
    // this reason.
    auto bytes = Archive({{"nofolder/a.txt", "a"}});
    Recorder rec;
    engine::Log::Capture cap;
    EXPECT_FALSE(game::UnZip::UnzipFile(bytes, dir / "out", "", &rec));
    EXPECT_EQ(rec.finished, std::vector<bool>{false});
    EXPECT_TRUE(cap.Contains("[ZipUtility.UnzipFile]: "));
    Recorder rec2;
    std::vector<std::uint8_t> junk(100, 0x42);
    EXPECT_FALSE(game::UnZip::UnzipFile(junk, dir / "out", "", &rec2));
    // Bytes that do not open as an archive end the call before OnFinished, so a caller has to look
    // at the return value as well.
    EXPECT_TRUE(rec2.finished.empty());
}

TEST_F(ExtensionsZip, CallbackClassReportsTheOutcome) {
    auto bytes = Archive({{"a.txt", "a"}});
    std::vector<bool> got;
    game::UnZipCallBack cb([&](bool ok) { got.push_back(ok); });
    engine::Log::Capture cap;
    EXPECT_TRUE(game::UnZip::UnzipFile(bytes, dir / "out", "", &cb));
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_TRUE(cap.Contains("解压完成"));
}

TEST_F(ExtensionsZip, PackingAFolderIsFlatAndRoundTrips) {
    fs::path src = dir / "src";
    fs::create_directories(src / "sub");
    // The temporary stream closes at the end of its statement, so the text is on disk before
    // packing starts.
    std::ofstream(src / "top.txt") << "top";
    std::ofstream(src / "sub" / "deep.txt") << "deep";
    game::Zip z;
    ASSERT_TRUE(z.ZipFile(src, dir / "packed.zip"));
    int err = 0;
    zip_t* za = zip_open((dir / "packed.zip").c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.emplace_back(zip_get_name(za, static_cast<zip_uint64_t>(i), 0));
    zip_close(za);
    // Sorted because the order in which the folder is walked is not fixed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"deep.txt", "top.txt"}));
    EXPECT_TRUE(game::UnZip::UnzipFile(dir / "packed.zip", dir / "back"));
    EXPECT_EQ(Read(dir / "back" / "deep.txt"), "deep");

    engine::Log::Capture cap;
    // One missing file makes the result false, yet the archive is still written with the files
    // that were found.
    EXPECT_FALSE(z.ZipFile(std::vector<fs::path>{src / "top.txt", src / "missing.txt"}, dir / "list.zip"));
    EXPECT_TRUE(cap.Contains("压缩文件夹出错："));
    EXPECT_TRUE(game::UnZip::UnzipFile(dir / "list.zip", dir / "list"));
    EXPECT_EQ(Read(dir / "list" / "top.txt"), "top");
}

}  // namespace
