/*
 * Builds save containers in memory or on disk, alters them, and checks how the reader accepts or
 * refuses them. A container is a 32-byte header, the root type's name and a CBOR payload, with
 * checksums over the header and the payload. Two reading routes are covered: decoding into a Json
 * tree through Decode, and loading straight into a sample record. Expected reasons are mostly
 * compared as prefixes, so the wording and the order of the reader's checks are both pinned here.
 * The golden test ties the current reader, and the writer while its format is 1, to a stored file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <iterator>

#include "engine/serial/crc32.h"
#include "engine/serial/save_container.h"
#include "support/fault_file_ops.h"
#include "support/sample_save.h"

namespace fs = std::filesystem;
using engine::serial::Json;
using engine::serial::ReadStatus;

namespace {

std::vector<std::uint8_t> SampleBytes() { return engine::serial::SaveRecordToBytes(sample::MakeEverything()); }

// Drops the decoded tree and keeps the status and reason. The default root matches the name Wrap
// writes, so a refusal comes from the bytes unless a test passes another root.
engine::serial::ReadResult Decode(const std::vector<std::uint8_t>& bytes, std::string_view root = "Everything") {
    Json j;
    return engine::serial::DecodeSave(bytes, root, j);
}

// A container around an arbitrary CBOR payload, with correct checksums.
std::vector<std::uint8_t> Wrap(const std::vector<std::uint8_t>& payload) {
    return engine::serial::WrapSavePayload("Everything", payload);
}

}  // namespace

TEST(SerialContainer, Crc32MatchesTheStandardCheckValue) {
    const std::string text = "123456789";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(engine::serial::Crc32(bytes), 0xCBF43926u);
    // A running checksum must equal the one-shot value: the CRC of "1234" is passed in as the
    // start for "56789".
    EXPECT_EQ(engine::serial::Crc32(bytes.subspan(4), engine::serial::Crc32(bytes.first(4))), 0xCBF43926u);
}

TEST(SerialContainer, DamagedFilesAreRefusedWithAReason) {
    const auto good = SampleBytes();
    // Shows the undamaged bytes decode, so each refusal below is caused by its damage.
    ASSERT_TRUE(Decode(good));
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    // Offsets follow the layout: format version at byte 8, oldest reader at byte 10, root name
    // from byte 32. Byte 33 is the 'v' of "Everything", so the header checksum must cover the name
    // as well. The version cases leave the checksum stale yet expect version messages, so versions
    // must be judged before the header checksum. Format 1 with oldest reader 2 would also pass for
    // too new, so the damage check has to precede that one.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "file is empty"},
        {"short", [](auto& b) { b.resize(20); }, "truncated header (20 of 32 bytes)"},
        {"magic", [](auto& b) { b[1] = 'X'; }, "not a save file (bad magic)"},
        {"text", [](auto& b) { b.assign({'{', '}'}); }, "not a save file (bad magic)"},
        {"payload bit", [](auto& b) { b[b.size() / 2] ^= 0x10; }, "checksum mismatch"},
        {"last byte", [](auto& b) { b.back() ^= 0x01; }, "checksum mismatch"},
        {"header bit", [](auto& b) { b[20] ^= 0x04; }, "header checksum mismatch"},
        {"type bit", [](auto& b) { b[33] ^= 0x20; }, "header checksum mismatch"},
        {"truncated", [](auto& b) { b.resize(b.size() - 1); }, "truncated: header says"},
        {"trailing", [](auto& b) { b.push_back(0); }, "1 unexpected bytes after the payload"},
        {"too new", [](auto& b) { b[8] = 7; b[10] = 6; }, "format 7 needs version 6, this build reads 1"},
        {"zero version", [](auto& b) { b[8] = 0; b[10] = 0; }, "damaged version fields"},
        // An oldest reader above the file's own format is damage, never "a newer build".
        {"oldest above own format", [](auto& b) { b[8] = 1; b[10] = 2; },
         "damaged version fields (format 1, oldest reader 2)"},
    };
    for (const auto& c : cases) {
        // Works on a fresh copy, so damage doesn't add up from case to case.
        auto bytes = good;
        c.damage(bytes);
        const auto r = Decode(bytes);
        EXPECT_EQ(r.status, ReadStatus::Unreadable) << c.name;
        // rfind with position 0 is a prefix test, which keeps "checksum mismatch" from matching
        // "header checksum mismatch".
        EXPECT_EQ(r.reason.rfind(c.reason, 0), 0u) << c.name << " gave: " << r.reason;
    }
}

TEST(SerialContainer, ANewerFormatThatOldReadersMayReadIsRead) {
    // Format 2 that says format-1 readers can still read it (an added member, say).
    const auto current = SampleBytes();
    // Skips 32 header bytes and the 10 of the root name, so the payload starts at byte 42. The
    // span borrows from current, which must stay alive until it is wrapped again.
    const auto payload = std::span(current).subspan(32 + std::string_view("Everything").size());
    // Rewrapping computes the checksums anew; patching the version bytes in place would leave them
    // stale.
    const auto edited = engine::serial::WrapSavePayload("Everything", payload, 2, 1);
    sample::Everything e;
    EXPECT_TRUE(engine::serial::LoadRecordFromBytes(edited, e));
    EXPECT_EQ(e.text, sample::MakeEverything().text);
}

TEST(SerialContainer, AnotherRootTypeIsToldApartFromDamage) {
    const auto r = Decode(SampleBytes(), "GameData");
    EXPECT_EQ(r.status, ReadStatus::OtherType);
    EXPECT_EQ(r.reason, "root is 'Everything', expected 'GameData'");
}

TEST(SerialContainer, HostilePayloadsHitTheCapsNotTheStack) {
    std::vector<std::uint8_t> deep(100000, 0x81);  // arrays of one array, 100000 deep
    // A CBOR null fills the innermost array, so the input is well formed and depth is the one
    // reason to refuse it.
    deep.push_back(0xF6);
    EXPECT_EQ(Decode(Wrap(deep)).reason, "nesting deeper than 64");

    // An array that declares 2^32-1 items in five bytes.
    EXPECT_EQ(Decode(Wrap({0x9A, 0xFF, 0xFF, 0xFF, 0xFF})).reason.rfind("a list or map declares 4294967295 items", 0),
              0u);
    // A text that declares 4 GiB and holds three bytes.
    EXPECT_EQ(Decode(Wrap({0x7A, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'})).reason.rfind("CBOR: ", 0), 0u);
    // Tags, trailing items and a half item are malformed.
    EXPECT_EQ(Decode(Wrap({0xC1, 0x00})).reason.rfind("CBOR: ", 0), 0u);
    // Two complete integers: the second is left over after the root value.
    EXPECT_EQ(Decode(Wrap({0x00, 0x00})).reason.rfind("CBOR: ", 0), 0u);
    // 0x19 announces a two-byte integer, but one byte follows.
    EXPECT_EQ(Decode(Wrap({0x19, 0x01})).reason.rfind("CBOR: ", 0), 0u);

    // The streamed reader (the one the game loads with) holds to the same caps, also inside
    // members it skips.
    sample::Everything skipped;
    // A map of one pair whose two-letter key is "zz"; the deep array becomes its value.
    std::vector<std::uint8_t> deepUnknown = {0xA1, 0x62, 'z', 'z'};
    deepUnknown.insert(deepUnknown.end(), deep.begin(), deep.end());
    EXPECT_EQ(engine::serial::LoadRecordFromBytes(Wrap(deepUnknown), skipped).reason, "CBOR: nesting deeper than 64");
    // The list under "numbers" declares 0x000FFFFF = 1048575 items and holds none. The expected
    // reason is the end of input, so this count must stay within the item cap.
    const std::vector<std::uint8_t> hugeList = {0xA1, 0x67, 'n', 'u', 'm', 'b', 'e', 'r', 's', 0x9A, 0x00, 0x0F, 0xFF, 0xFF};
    EXPECT_EQ(engine::serial::LoadRecordFromBytes(Wrap(hugeList), skipped).reason,
              "CBOR: unexpected end of input in a list");
    // Declares a text of 0x00100000 = 1048576 bytes and supplies one.
    const std::vector<std::uint8_t> hugeText = {0xA1, 0x64, 't', 'e', 'x', 't', 0x7A, 0x00, 0x10, 0x00, 0x00, 'a'};
    EXPECT_EQ(engine::serial::LoadRecordFromBytes(Wrap(hugeText), skipped).reason,
              "CBOR: unexpected end of input in a text");
    EXPECT_EQ(engine::serial::LoadRecordFromBytes(Wrap({0xA0, 0x00}), skipped).reason,
              "CBOR: 1 bytes after the root value");
    EXPECT_EQ(engine::serial::LoadRecordFromBytes(Wrap({0xA1, 0x61, 'q', 0xC1, 0x00}), skipped).reason,
              "CBOR: tags are not allowed");

    // Well-formed CBOR of the wrong shape is a mapping error naming the root.
    sample::Everything e;
    // Key "i32" holds the text "abc": valid CBOR, so the refusal comes from matching the value to
    // the member's type.
    auto bytes = Wrap({0xA1, 0x63, 'i', '3', '2', 0x63, 'a', 'b', 'c'});
    EXPECT_EQ(engine::serial::LoadRecordFromBytes(bytes, e).reason, "Everything.i32: expected integer, got string");
}

TEST(SerialContainer, CapsAreCheckedBeforeAnythingBig) {
    engine::serial::SaveLimits small;
    small.max_payload_bytes = 64;
    // The writer reports an exceeded cap by throwing, while the reader below returns a reason. The
    // sample's payload must stay larger than 64 bytes for both checks to hold.
    EXPECT_THROW(engine::serial::SaveRecordToBytes(sample::MakeEverything(), small), std::length_error);
    Json j;
    const auto r = engine::serial::DecodeSave(SampleBytes(), "Everything", j, small);
    EXPECT_EQ(r.reason.rfind("payload of ", 0), 0u) << r.reason;
}

TEST(SerialContainer, FilesAreCheckedBySizeAndHeaderBeforeTheirPayloadIsRead) {
    sample::ScratchDir dir("serial_container");
    Json j;
    // 100 MB of nothing (a sparse file): turned away by its size alone.
    const auto huge = dir.path / "huge.data";
    {
        const int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        // Sets the length to 100 * 2^20 = 104857600 bytes without writing data; the expected
        // message repeats that number.
        ASSERT_EQ(::ftruncate(fd, 100 << 20), 0);
        ::close(fd);
    }
    auto r = engine::serial::ReadSaveFile(huge, "Everything", j);
    EXPECT_EQ(r.reason.rfind("file is 104857600 bytes, over the limit of", 0), 0u) << r.reason;

    const auto missing = engine::serial::ReadSaveFile(dir.path / "none.data", "Everything", j);
    EXPECT_NE(missing.reason.find("No such file or directory"), std::string::npos) << missing.reason;
    EXPECT_EQ(engine::serial::ReadSaveFile(dir.path, "Everything", j).reason, dir.path.string() + " is not a regular file");

    const auto good = dir.path / "good.data";
    const auto bytes = SampleBytes();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    sample::Everything e;
    EXPECT_TRUE(engine::serial::LoadRecordFromFile(good, e));
    // Also checks that non-ASCII text survives inside nested lists.
    EXPECT_EQ(e.rooms[0].workers[0].name, "李雷");
}

// tests/fixtures/save/everything_v1.data was written by format 1 from sample::MakeEverything().
// Every later build must read it. Regenerate it only with SHELTER_WRITE_GOLDEN=1 and only
// while the writer still writes format 1; a new format gets a golden file of its own.
TEST(SerialGolden, FormatOneFileStaysReadable) {
    const std::string file = std::string(SHELTER_TEST_FIXTURES) + "/save/everything_v1.data";
    // Tests whether the variable is set at all, so a value of 0 also rewrites the file.
    if (std::getenv("SHELTER_WRITE_GOLDEN")) {
        // A failed ASSERT returns from the test here, before the stream below can truncate the
        // golden file.
        ASSERT_EQ(engine::serial::kSaveFormatVersion, 1) << "format 1's golden file is frozen";
        const auto bytes = engine::serial::SaveRecordToBytes(sample::MakeEverything());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    engine::serial::SaveHeader header;
    ASSERT_TRUE(engine::serial::ParseSaveHeader(golden, golden.size(), "Everything", header));
    EXPECT_EQ(header.format_version, 1);
    EXPECT_EQ(header.oldest_reader_version, 1);

    sample::Everything e;
    const auto r = engine::serial::LoadRecordFromBytes(golden, e);
    ASSERT_TRUE(r) << r.reason;
    // Compares whole trees, so a member that loads with a different value fails even though the
    // read succeeded.
    EXPECT_TRUE(sample::SameTree(e, sample::MakeEverything()));
    // Once the writer moves to another format its bytes must differ, so from then on only the
    // reading checks above apply.
    if (engine::serial::kSaveFormatVersion == 1) {
        // While format 1 is current, this build writes it byte for byte as the old build did.
        EXPECT_EQ(engine::serial::SaveRecordToBytes(e), golden);
    }
}
