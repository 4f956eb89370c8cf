#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/serial/save_container.h"
#include "support/sample_save.h"

// tests/fixtures/save/everything_v1.data was written by format 1 from sample::MakeEverything().
// Every later build must read it. Regenerate it only with SHELTER_WRITE_GOLDEN=1 and only
// while the writer still writes format 1; a new format gets a golden file of its own.
TEST(SerialGolden, FormatOneFileStaysReadable) {
    const std::string file = std::string(SHELTER_TEST_FIXTURES) + "/save/everything_v1.data";
    if (std::getenv("SHELTER_WRITE_GOLDEN")) {
        ASSERT_EQ(engine::serial::kSaveFormatVersion, 1) << "format 1's golden file is frozen";
        const auto bytes = engine::serial::SaveRecordToBytes(sample::MakeEverything());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::vector<std::uint8_t> golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    engine::serial::SaveHeader header;
    ASSERT_TRUE(engine::serial::ParseSaveHeader(golden, golden.size(), "Everything", header));
    EXPECT_EQ(header.format_version, 1);
    EXPECT_EQ(header.oldest_reader_version, 1);

    sample::Everything e;
    const auto r = engine::serial::LoadRecordFromBytes(golden, e);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_TRUE(sample::SameTree(e, sample::MakeEverything()));
    if (engine::serial::kSaveFormatVersion == 1) {
        // While format 1 is current, this build writes it byte for byte as the old build did.
        EXPECT_EQ(engine::serial::SaveRecordToBytes(e), golden);
    }
}
