// The bundle container: round trip at an offset, and every kind of damaged file.
#include "engine/assets/bundle_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace engine::assets;

namespace {

// Builds small bundles in memory, damages them byte by byte and checks that opening or reading
// them fails with the exact reason. Opening checks the header, table and dependencies; an entry's
// data is checked only when Read or a Stream passes over it. The helpers patch little-endian
// fields and then renew the checksums, so that a crafted value reaches the check meant for it. The
// loading budget is static state of BundleFile, so a test that changes it sets the default again.
Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Puts filler bytes before the header, so the bundle starts at that offset. The order of the
// entries matters to the damage cases: hello is entry 0, and Home_Panel owns the last data bytes
// because the entry after it is empty.
Bytes Sample(std::uint32_t filler) {
    BundleWriter w;
    EXPECT_TRUE(w.Add("hello", EntryType::Text, B("你好, shelter")));
    EXPECT_TRUE(w.Add("Home_Panel", EntryType::Template, B(R"({"name":"Home_Panel"})")));
    EXPECT_TRUE(w.Add("empty", EntryType::Binary, {}));
    w.AddDependency("icons.u3d");
    w.AddDependency("sounds.u3d");
    return w.Build(filler, 7);
}

std::uint32_t Get32(const Bytes& b, std::size_t at) {
    // Lowest byte first: 78 56 34 12 gives 0x12345678. The top byte is cast before its shift
    // because a value of 0x80 or more would not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
// Rewrites the two checksums so a crafted header or table passes them and reaches the
// checks behind.
void Reseal(Bytes& b, std::size_t base) {
    const std::uint32_t tOff = Get32(b, base + 12), tLen = Get32(b, base + 16);
    const std::uint32_t dOff = Get32(b, base + 20), dLen = Get32(b, base + 24);
    // Offsets crafted to point outside the buffer must not be copied from, so the block checksum
    // then stays as it was. The bundle is still refused, by the bounds or cap check.
    if (base + tOff + tLen <= b.size() && base + dOff + dLen <= b.size()) {
        Bytes both(b.begin() + static_cast<long>(base + tOff), b.begin() + static_cast<long>(base + tOff + tLen));
        // One checksum covers the table followed by the dependency block, in that order. Entry
        // data is not part of it.
        both.insert(both.end(), b.begin() + static_cast<long>(base + dOff), b.begin() + static_cast<long>(base + dOff + dLen));
        Put32(b, base + 36, Crc32(both));
    }
    // Must come last: the 40 bytes summed here include the block checksum just written at 36. The
    // header checksum itself sits at 40, outside its own range.
    Put32(b, base + 40, Crc32({b.data() + base, 40}));
}

}  // namespace

TEST(AssetsBundleFile, RoundTripAtTheDataKeyOffset) {
    const Bytes file = Sample(37);
    std::string why;
    auto f = BundleFile::FromMemory(file, 37, &why);
    ASSERT_NE(f, nullptr) << why;
    ASSERT_EQ(f->Entries().size(), 3u);
    EXPECT_EQ(f->Dependencies(), (std::vector<std::string>{"icons.u3d", "sounds.u3d"}));
    const auto* e = f->Find("hello", EntryType::Text);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(AsText(*f->Read(*e, &why)), "你好, shelter");
    // With a type given, both name and type must match; without one, as in the next line, the name
    // is enough.
    EXPECT_EQ(f->Find("hello", EntryType::Template), nullptr);
    // An empty entry reads as a present value with no bytes, which is different from a failed
    // read.
    EXPECT_TRUE(f->Read(*f->Find("empty"), &why)->empty());
    // Same input, same bytes; the filler never starts with our magic.
    EXPECT_EQ(Sample(37), file);
    // The start is not searched for: at offset 0 the reader meets the filler and stops at the
    // magic.
    EXPECT_EQ(BundleFile::FromMemory(file, 0, &why), nullptr);
    EXPECT_EQ(why, "not a bundle (bad magic)");
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;  // base offset 5
    const char* reason;                 // open failure, or "" when open succeeds but a read fails
};

// GoogleTest calls this to show a parameter, so a failing case appears by name.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class AssetsBundleDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(AssetsBundleDamage, IsRefusedWithAReason) {
    Bytes file = Sample(5);
    GetParam().apply(file);
    std::string why;
    auto f = BundleFile::FromMemory(file, 5, &why);
    // An empty reason means the damage lies in entry data: open must succeed, and the fault shows
    // only when Home_Panel is read.
    if (*GetParam().reason) {
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(why, GetParam().reason);
        return;
    }
    ASSERT_NE(f, nullptr) << why;
    const auto* e = f->Find("Home_Panel");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(f->Read(*e, &why).has_value());
    EXPECT_FALSE(why.empty());
}

// Must equal the offset passed to Sample and FromMemory in the test above, or the patches land in
// the wrong fields.
constexpr std::size_t H = 5;  // where the header starts

// Offsets from H: version 4, entry count 8, table offset 12 and length 16, dependency offset 20
// and length 24, data length 32, checksums 36 and 40, first table entry 44. Cases without Reseal
// stop at a bounds or checksum test; resealed ones get further. With three entries stored, a count
// of 4 runs out of table at entry 3, while a count of 2 leaves the third entry as trailing bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsBundleDamage,
    ::testing::Values(
        Damage{"empty", [](Bytes& b) { b.clear(); }, "file too short for a bundle header"},
        Damage{"cut_in_header", [](Bytes& b) { b.resize(H + 30); }, "file too short for a bundle header"},
        Damage{"cut_in_table", [](Bytes& b) { b.resize(H + 50); },
               "table, dependency or data block past the end of the file"},
        Damage{"cut_in_data", [](Bytes& b) { b.pop_back(); },
               "table, dependency or data block past the end of the file"},
        Damage{"header_bit", [](Bytes& b) { b[H + 9] ^= 1; }, "header checksum mismatch"},
        Damage{"table_bit", [](Bytes& b) { b[H + 50] ^= 0x10; }, "entry table checksum mismatch"},
        Damage{"data_bit", [](Bytes& b) { b[b.size() - 3] ^= 0x80; }, ""},
        Damage{"version", [](Bytes& b) { b[H + 4] = 9; Reseal(b, H); }, "unsupported bundle version 9"},
        Damage{"huge_count", [](Bytes& b) { Put32(b, H + 8, 0xFFFFFFFFu); Reseal(b, H); },
               "entry count or table length over the cap"},
        Damage{"count_past_table", [](Bytes& b) { Put32(b, H + 8, 4); Reseal(b, H); },
               "entry 3 malformed in the table"},
        Damage{"count_short", [](Bytes& b) { Put32(b, H + 8, 2); Reseal(b, H); }, "entry table has trailing bytes"},
        Damage{"table_len_wraps", [](Bytes& b) { Put32(b, H + 16, 0xFFFFFFF0u); Reseal(b, H); },
               "entry count or table length over the cap"},
        Damage{"table_offset_wraps",
               [](Bytes& b) { Put32(b, H + 12, 0xFFFFFFFFu); Reseal(b, H); },
               "table, dependency or data block past the end of the file"},
        Damage{"data_len_past_end", [](Bytes& b) { Put32(b, H + 32, Get32(b, H + 32) + 1); Reseal(b, H); },
               "table, dependency or data block past the end of the file"},
        Damage{"entry_past_data",
               [](Bytes& b) {
                   // first entry: type, 0, u16 len 5, "hello", offset, length
                   Put32(b, H + 44 + 4 + 5 + 4, 0x7FFFFFFFu);
                   // The patch hit the length field: 44 header bytes, 4 for type and name length,
                   // 5 for the name and 4 for the offset make 57 bytes from H.
                   Reseal(b, H);
               },
               "entry 0 lies past the data block"},
        Damage{"unknown_type", [](Bytes& b) { b[H + 44] = 99; Reseal(b, H); }, "entry 0 malformed in the table"},
        Damage{"dependency_path",
               [](Bytes& b) {
                   // The stored offset counts from the bundle's start, not the buffer's, so H is
                   // added.
                   const std::size_t deps = H + Get32(b, H + 20);
                   b[deps + 4 + 2] = '/';  // "/cons.u3d"
                   Reseal(b, H);
               },
               "dependency 0 malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetsBundleFile, EntriesOverTheLoadingBudgetAreNotRead) {
    BundleWriter w;
    ASSERT_TRUE(w.Add("big", EntryType::Binary, Bytes(3000, 1)));
    std::string why;
    auto f = BundleFile::FromMemory(w.Build(), 0, &why);
    ASSERT_NE(f, nullptr);
    // 2 KB is 2048 bytes, less than the 3000 of the entry. The bundle is already open, so the
    // budget is applied at each read.
    BundleFile::SetLoadBudgetKB(2);
    EXPECT_FALSE(f->Read(f->Entries()[0], &why).has_value());
    EXPECT_EQ(why, "entry larger than the loading budget");
    BundleFile::SetLoadBudgetKB(kDefaultLoadBudgetKB);
    EXPECT_TRUE(f->Read(f->Entries()[0], &why).has_value());
    // The writer refuses what no reader could take.
    EXPECT_FALSE(w.Add("huge", EntryType::Binary, Bytes(kDefaultLoadBudgetKB * 1024 + 1), &why));
    // Names are unique across types: this one is refused although the first was Binary and this is
    // Text.
    EXPECT_FALSE(w.Add("big", EntryType::Text, {}, &why));
    EXPECT_EQ(why, "duplicate entry 'big'");
}

TEST(AssetsBundleFile, OpensFromDiskAndReportsMissingFiles) {
    std::string why;
    EXPECT_EQ(BundleFile::Open("/nonexistent/dir/x.u3d", 0, &why), nullptr);
    EXPECT_NE(why.find("cannot open file"), std::string::npos);
    EXPECT_EQ(BundleFile::Open("/tmp", 0, &why), nullptr);
    EXPECT_EQ(why, "not a regular file");
    // A sparse file past the size cap is refused before anything is read.
    const auto big = std::filesystem::temp_directory_path() / "shelter-oversized.u3d";
    { std::ofstream(big, std::ios::binary) << "SHBN"; }
    // The added bytes are zeros and no valid bundle, so getting the size reason shows that the
    // size is checked before the content.
    std::filesystem::resize_file(big, kMaxBundleBytes + 100);
    EXPECT_EQ(BundleFile::Open(big, 0, &why), nullptr);
    EXPECT_EQ(why, "file larger than the bundle size cap");
    std::filesystem::remove(big);
}

// An entry streamed through a small buffer gives Read's bytes, and the same refusals: a changed
// byte is found only once the whole entry has passed, a cut-short file and the budget at once.
TEST(AssetsBundleFile, AStreamedEntryGivesReadsBytesAndItsChecks) {
    Bytes data(1500);
    // Neighbouring 64-byte pieces differ, so a piece dropped or delivered twice would fail the
    // comparison.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + i / 7);
    BundleWriter w;
    ASSERT_TRUE(w.Add("rows", EntryType::Texture, data));
    ASSERT_TRUE(w.Add("empty", EntryType::Binary, {}));
    const Bytes file = w.Build(5);
    std::string why;
    auto f = BundleFile::FromMemory(file, 5, &why);
    ASSERT_NE(f, nullptr) << why;
    const BundleEntryInfo& rows = *f->Find("rows");
    std::uint8_t buffer[64];
    BundleFile::Stream s(*f, rows, buffer, &why);
    Bytes got;
    for (auto piece = s.Next(); !piece.empty(); piece = s.Next()) {
        EXPECT_LE(piece.size(), sizeof buffer);
        // Copied out before the next call, since 1500 bytes pass through a buffer of 64.
        got.insert(got.end(), piece.begin(), piece.end());
    }
    // An empty piece ends the loop on success and on failure alike; only Finish tells them apart.
    EXPECT_TRUE(s.Finish()) << why;
    EXPECT_EQ(got, data);
    EXPECT_EQ(f->Read(rows, &why), data);
    BundleFile::Stream none(*f, *f->Find("empty"), buffer, &why);
    EXPECT_TRUE(none.Next().empty());
    EXPECT_TRUE(none.Finish());

    struct Case {
        const char* name;
        std::function<void(Bytes&, BundleEntryInfo&)> damage;
        const char* reason;
    };
    // Each damage must leave the header and table intact, because the open below has to succeed.
    // The second case lengthens only the copied entry info, to 5500 bytes, more than the file
    // holds.
    for (const Case& c : std::vector<Case>{
             {"a late byte changed", [&](Bytes& b, BundleEntryInfo&) {
                  const auto at = std::search(b.begin(), b.end(), data.end() - 8, data.end());
                  ASSERT_NE(at, b.end());
                  at[7] ^= 0x40;
              }, "entry checksum mismatch"},
             {"the file cut short", [](Bytes&, BundleEntryInfo& e) { e.length += 4000; }, "entry cut short (file truncated)"},
             {"over the budget", [](Bytes&, BundleEntryInfo&) { BundleFile::SetLoadBudgetKB(0); }, "entry larger than the loading budget"},
         }) {
        SCOPED_TRACE(c.name);
        Bytes changed = file;
        BundleEntryInfo entry = rows;
        c.damage(changed, entry);
        auto g = BundleFile::FromMemory(changed, 5, &why);
        ASSERT_NE(g, nullptr) << why;
        why.clear();
        EXPECT_FALSE(g->Read(entry, &why).has_value());
        EXPECT_EQ(why, c.reason);
        // Cleared again so that the reason left by Read cannot pass for the stream's own.
        why.clear();
        BundleFile::Stream t(*g, entry, buffer, &why);
        int pieces = 0;
        while (!t.Next().empty()) ++pieces;
        EXPECT_FALSE(t.Finish());
        EXPECT_EQ(why, c.reason);
        if (std::string(c.reason) == "entry checksum mismatch") {
            // 1500 bytes make 23 full pieces of 64 and a last one of 28.
            EXPECT_EQ(pieces, 24);  // every piece came first
        }
        // The budget outlives the bundle, so it is set back before the next case.
        BundleFile::SetLoadBudgetKB(kDefaultLoadBudgetKB);
    }
}
