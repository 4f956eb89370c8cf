/*
 * Writes objects as JSON files, scrambled with the key from a static provider or plain when the
 * key is 0, and loads them back. The tests compare the bytes on disk as well as the loaded object,
 * since a fault made alike in writing and reading would cancel out. Loading reports through both
 * the ok flag and the result, and background writes must be waited for before the file is read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/background_tasks.h"
#include "engine/core/log.h"
#include "game/framework/save/serializ_help_json.h"
#include "support/fault_file_ops.h"
#include "support/sample_save.h"

using game::SerializHelp_Json;

namespace {

class SaveJson : public ::testing::Test {
protected:
    // The provider is static; a key left set would scramble the next test's files.
    void TearDown() override { SerializHelp_Json::dataKeyProvider() = nullptr; }

    std::vector<std::uint8_t> FileBytes() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    sample::ScratchDir dir{"save_json"};
    std::string file = (dir.path / "Path.json").string();
};

}  // namespace

TEST_F(SaveJson, ScrambledOrPlainEveryTextComesBackExactly) {
    const auto original = sample::MakeEverything();
    const std::string plain = engine::serial::ToJson(original).dump();
    // 0xC5 and 0x95 turn UTF-8 into invalid sequences: only XOR on raw bytes survives them.
    for (int key : {0, 0x15, 0x1C5, 0x95}) {
        SerializHelp_Json::dataKeyProvider() = [key] { return key; };
        SerializHelp_Json::Serialize(file, &original);
        const auto bytes = FileBytes();
        const auto expected = key ? SerializHelp_Json::XorBytes(plain, key) : std::vector<std::uint8_t>(plain.begin(), plain.end());
        EXPECT_EQ(bytes, expected) << "key " << key;

        bool ok = false;
        auto back = SerializHelp_Json::DeserializeObj<sample::Everything>(file, ok);
        ASSERT_TRUE(ok) << "key " << key;
        ASSERT_TRUE(back);
        EXPECT_TRUE(sample::SameTree(*back, original)) << "key " << key;
    }
    // Only the key's low byte scrambles.
    EXPECT_EQ(SerializHelp_Json::XorBytes(plain, 0x2C5), SerializHelp_Json::XorBytes(plain, 0xC5));
}

TEST_F(SaveJson, ALaterWriteReplacesTheWholeFileAndBackgroundWritesLand) {
    // If the write did not cut the file, the x's behind the short JSON would make it unparsable.
    std::ofstream(file) << std::string(10000, 'x');  // longer than what follows
    sample::Worker w{1, "工人", 0.5f, {}};
    SerializHelp_Json::SerializeObj(file, &w);
    w.id = 2;
    SerializHelp_Json::SerializeByThread(file, &w);
    w.id = 3;  // after the call: not in the write
    engine::BackgroundTasks::Shared().WaitIdle();
    bool ok = false;
    auto back = SerializHelp_Json::DeserializeObj<sample::Worker>(file, ok);
    ASSERT_TRUE(ok);
    // 2 and not 1 shows that the background write landed; 2 and not 3 shows that it used the
    // object as it was at the call.
    EXPECT_EQ(back->id, 2);
    EXPECT_EQ(back->name, "工人");
}

TEST_F(SaveJson, UnreadableFilesLogAndFail) {
    struct Case {
        const char* content;  // nullptr: no file
        const char* message;
    };
    // One case for each stage that can fail: reading the file, parsing the text, and converting a
    // value to its field's type.
    const Case cases[] = {
        {nullptr, "读取Worker数据失败:cannot read "},
        {"{not json", "读取Worker数据失败:[json.exception.parse_error"},
        {R"({"id": "one"})", "读取Worker数据失败:Worker.id: expected integer, got string"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        if (c.content) std::ofstream(file) << c.content;
        engine::Log::Capture cap;
        // Starts as true so that the check below proves the call itself cleared it.
        bool ok = true;
        EXPECT_FALSE(SerializHelp_Json::DeserializeObj<sample::Worker>(file, ok));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(cap.Contains(c.message)) << (cap.Messages().empty() ? "no message" : cap.Messages()[0].text);
    }
}
