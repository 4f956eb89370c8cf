/*
 * Checks atomic file replacement and the sweep of leftover temps by what ends up on disk in
 * scratch folders. Some tests pass in a file-operations object whose faults are set through its
 * fields, then compare the returned status, the target's content and the folder listing. The
 * target must hold either the complete old or the complete new content, with no temp left beside
 * it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/serial/atomic_file.h"
#include "support/fault_file_ops.h"

namespace fs = std::filesystem;
using engine::serial::WriteFileAtomically;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SerialAtomicFile, ReplacesTheTargetAndLeavesNoTemp) {
    sample::ScratchDir dir("serial_atomic");
    const auto target = dir.path / "deeper" / "MainData.data";  // the folder is made on the way
    ASSERT_TRUE(WriteFileAtomically(target, Bytes("first")));
    ASSERT_TRUE(WriteFileAtomically(target, Bytes("second")));
    EXPECT_EQ(Slurp(target), "second");
    // A default-constructed iterator is the end, so the distance counts the folder's entries: 1
    // means the target alone, and a temp left by either write would raise it.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST(SerialAtomicFile, AFailedWriteRemovesItsTempAndKeepsTheOldFile) {
    sample::ScratchDir dir("serial_atomic");
    const auto target = dir.path / "MainData.data";
    ASSERT_TRUE(WriteFileAtomically(target, Bytes("old")));
    sample::FaultFileOps ops;

    ops.failWrites = 1;  // the disk fills up half-way through the temp
    auto s = WriteFileAtomically(target, Bytes("new content"), {}, ops);
    EXPECT_EQ(s.code, ENOSPC);
    EXPECT_NE(s.message.find("No space left on device"), std::string::npos);
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"MainData.data"});

    // A read-only folder or a permission error is not retried.
    ops.failReplaces = 5;
    ops.replaceError = EROFS;
    // Starts from zero so that the count covers the next call alone. With failReplaces at 5, a
    // retry would show as a count above 1.
    ops.replaceCalls = 0;
    s = WriteFileAtomically(target, Bytes("new"), {}, ops);
    EXPECT_EQ(s.code, EROFS);
    EXPECT_EQ(ops.replaceCalls, 1);
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"MainData.data"});
}

TEST(SerialAtomicFile, AFolderThatCannotBeFlushedOnlyWarns) {
    sample::ScratchDir dir("serial_atomic");
    const auto target = dir.path / "MainData.data";
    sample::FaultFileOps ops;
    ops.failDirSync = true;
    engine::Log::Capture cap;
    // Success is expected with the new content in place; the failed flush shows only in the log,
    // so cap must exist before this call.
    EXPECT_TRUE(WriteFileAtomically(target, Bytes("new"), {}, ops));
    EXPECT_EQ(Slurp(target), "new");
    EXPECT_TRUE(cap.Contains("could not be flushed"));
}

TEST(SerialAtomicFile, SweepRemovesOnlyTempsOfTheNamedFiles) {
    sample::ScratchDir dir("serial_sweep");
    const std::string guid = engine::serial::NewGuidHex();
    ASSERT_EQ(guid.size(), 32u);
    EXPECT_EQ(guid[12], '4');  // a version-4 GUID
    // The order matters: the first two entries are expected to go and the rest to stay. The last
    // name has 3 + 29 = 32 characters in the GUID's place, so the right length alone must not be
    // enough.
    const std::vector<std::string> files = {
        "MainData.data." + guid + ".tmp",           // stale: goes
        "BackUpData.data." + guid + ".tmp",         // stale: goes
        "MainData.data",                            // the save itself
        "MainData.data." + guid.substr(1) + ".tmp", // 31 digits: not ours
        "MainData.data." + guid + ".tmp.keep",      // not a temp name
        "Settings.data." + guid + ".tmp",           // another file's temp
        "MainData.data.XYZ" + guid.substr(3) + ".tmp",
    };
    for (const auto& f : files) std::ofstream(dir.path / f) << "x";
    EXPECT_EQ(engine::serial::SweepStaleTemps(dir.path, {"MainData.data", "BackUpData.data"}), 2u);
    std::vector<std::string> left(files.begin() + 2, files.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(dir.Files(), left);
    EXPECT_EQ(engine::serial::SweepStaleTemps(dir.path / "missing", {"MainData.data"}), 0u);
}
