// Byte scrambling, the parameter cipher chain and the MD5 helper.
#include "game/framework/assets/data_scrambler.h"
#include "game/framework/util/hash_helper.h"
#include "game/framework/assets/sdk_params_loader.h"

#include "engine/assets/crypto.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <map>

using game::DataScrambler;
using game::SdkParamsLoader;

namespace {

// Checks the text ciphers and the chain of three parameter files built on them. This helper makes
// the encrypted side, AES-192 in ECB mode wrapped in Base64, so the tests can prepare input that
// DecryptText has to open again. The parameter tests feed such texts through a replaceable source
// instead of real files, first intact and then with one link broken at a time, and compare the
// result and the failure text.
std::string Encrypt(const std::string& plain, const std::string& phrase) {
    auto key = engine::assets::AsBytes(std::string_view(phrase).substr(0, 24));
    return engine::assets::Base64Encode(*engine::assets::Aes192EcbEncrypt(engine::assets::AsBytes(plain), key));
}

const std::string kPhrase = "test-phrase-abcdefghijklmnop-123456";  // only the first 24 bytes count
const std::string kPhrase2 = "second-phrase-zyxwvutsrqponm-98765";

}  // namespace

TEST(Scrambler, XorWorksOnRawBytesSoChineseSurvives) {
    const std::string text = R"([{"ID":1,"Text":"幸存者，欢迎"}])";
    // 200 has the high bit of a byte set, and 0x1234 is wider than a byte, so of it just 0x34
    // takes part; XOR with the same key twice gives the text back for each of them.
    for (int key : {37, 127, 200, 0x1234}) {
        const std::string once = DataScrambler::XorString(text, key);
        EXPECT_EQ(once.size(), text.size());
        EXPECT_EQ(DataScrambler::XorString(once, key), text) << key;
    }
    // Only the low 8 bits take part.
    EXPECT_EQ(DataScrambler::XorString(text, 0x125), DataScrambler::XorString(text, 0x25));
    const auto bytes = DataScrambler::XorBytes("A", 1);
    ASSERT_EQ(bytes.size(), 1u);
    EXPECT_EQ(bytes[0], 'A' ^ 1);
}

TEST(Scrambler, DecryptTextUsesTheFirst24BytesOfThePhrase) {
    const std::string cipher = Encrypt("42", kPhrase);
    EXPECT_EQ(DataScrambler::DecryptText(cipher, kPhrase), "42");
    EXPECT_EQ(DataScrambler::DecryptText(cipher, kPhrase.substr(0, 24) + "anything else"), "42");
    // A wrong phrase, bad Base64 and empty input all answer the same empty string, so a caller
    // cannot tell them apart by the result.
    EXPECT_EQ(DataScrambler::DecryptText(cipher, "wrong-phrase-abcdefghijklmnop"), "");
    EXPECT_EQ(DataScrambler::DecryptText("not base64!", kPhrase), "");
    EXPECT_EQ(DataScrambler::DecryptText("", kPhrase), "");
    // A short phrase is padded with zeros, as the key array starts zeroed.
    EXPECT_EQ(DataScrambler::DecryptText(Encrypt("7", std::string("short") + std::string(19, '\0')), "short"), "7");
}

TEST(Scrambler, Md5HexIs32LowerCaseDigits) {
    EXPECT_EQ(game::HashHelper::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(game::HashHelper::Md5Hex("加载多语言成功"), game::HashHelper::Md5Hex("加载多语言成功"));
    const std::string h = game::HashHelper::Md5Hex("abc");
    EXPECT_EQ(h, "900150983cd24fb0d6963f7d28e17f72");  // leading zeros kept inside
}

// Each file opens the next: GameData0 deciphers with the pass phrase to the number 37, GameData1
// XORed with 37 gives the second phrase, and GameData2 deciphers with that phrase to the JSON
// record. A change to one file's key therefore has to be made in the one after it too.
class SdkParams : public ::testing::Test {
protected:
    void SetUp() override {
        files["FrameworkAssets/GameData0"] = Encrypt("37", kPhrase);
        files["FrameworkAssets/GameData1"] = DataScrambler::XorString(kPhrase2, 37);
        files["FrameworkAssets/GameData2"] =
            Encrypt(R"({"maxSDKey":"k","maxAndoridRewardID":"r","gameEncryptKey":99,"extra":1})", kPhrase2);
        // The lambda holds this fixture's address and stays installed after SetUp, so TearDown
        // must reset the loader before the test object goes.
        SdkParamsLoader::textSource() = [this](std::string_view p) -> std::optional<std::string> {
            ++reads;
            auto it = files.find(std::string(p));
            if (it == files.end()) {
                return std::nullopt;
            }
            return it->second;
        };
        SdkParamsLoader::SetPassPhrase(kPhrase);
    }
    void TearDown() override { SdkParamsLoader::Reset(); }
    std::map<std::string, std::string> files;
    int reads = 0;
};

TEST_F(SdkParams, BuildsTheRecordOnceWithTheKeyFromGameData0) {
    const auto* p = SdkParamsLoader::GetParams();
    ASSERT_NE(p, nullptr) << SdkParamsLoader::LastFailure();
    EXPECT_EQ(p->gameEncryptKey, 37);  // not the JSON's 99
    EXPECT_EQ(p->maxSDKey, "k");
    EXPECT_EQ(p->maxAndoridRewardID, "r");
    // The count taken after the first build shows that a second call returns the same record
    // without reading a file again.
    const int after = reads;
    EXPECT_EQ(SdkParamsLoader::GetParams(), p);
    EXPECT_EQ(reads, after);
    EXPECT_EQ(DataScrambler::GetDataKey(), 37);
}

TEST_F(SdkParams, EachBrokenStepAnswersEmptyNamingFileAndStepAndLogsNothing) {
    struct Case {
        const char* file;
        std::optional<std::string> text;  // nullopt = missing
        const char* failure;
    };
    // A failure is named where it is noticed, not where it began. XOR turns any GameData1 text
    // into some phrase, so a wrong one passes there and shows as GameData2 not deciphering. In
    // GameData0, "x37" and "-5" decipher well but are refused as keys.
    const Case cases[] = {
        {"FrameworkAssets/GameData0", std::nullopt, "FrameworkAssets/GameData0: missing or empty"},
        {"FrameworkAssets/GameData0", "", "FrameworkAssets/GameData0: missing or empty"},
        {"FrameworkAssets/GameData0", Encrypt("x37", kPhrase), "FrameworkAssets/GameData0: does not decipher to a data key"},
        {"FrameworkAssets/GameData0", Encrypt("-5", kPhrase), "FrameworkAssets/GameData0: does not decipher to a data key"},
        {"FrameworkAssets/GameData0", "%%%%", "FrameworkAssets/GameData0: does not decipher to a data key"},
        {"FrameworkAssets/GameData1", std::nullopt, "FrameworkAssets/GameData1: missing or empty"},
        {"FrameworkAssets/GameData1", "wrong-second-phrase-000000000000", "FrameworkAssets/GameData2: does not decipher"},
        {"FrameworkAssets/GameData2", std::nullopt, "FrameworkAssets/GameData2: missing or empty"},
        {"FrameworkAssets/GameData2", Encrypt("[1,2]", kPhrase2), "FrameworkAssets/GameData2: record is not a JSON object"},
        {"FrameworkAssets/GameData2", Encrypt("{oops", kPhrase2), "FrameworkAssets/GameData2: record is not a JSON object"},
    };
    for (const auto& c : cases) {
        // The case before changed or removed a file, so the three intact ones are written again
        // before this case breaks its own.
        SetUp();
        if (c.text) {
            files[c.file] = *c.text;
        } else {
            files.erase(c.file);
        }
        engine::Log::Capture cap;
        EXPECT_EQ(SdkParamsLoader::GetParams(), nullptr) << c.failure;
        EXPECT_EQ(SdkParamsLoader::LastFailure(), c.failure);
        // This holds for the GameData2 cases as well: the key from GameData0 is not handed out
        // until the whole chain has succeeded.
        EXPECT_FALSE(DataScrambler::HasDataKey());
        EXPECT_TRUE(cap.Messages().empty());
    }
    // A failed build is retried on the next call.
    SetUp();
    EXPECT_NE(SdkParamsLoader::GetParams(), nullptr);
    EXPECT_EQ(SdkParamsLoader::LastFailure(), "");
}
