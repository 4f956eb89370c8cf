/*
 * Checks where the save files are placed and that a list can be the root object of a save file.
 * The paths follow the persistent data path, so the first test points that at a scratch folder
 * before asking for them. The second writes a list to disk and reads it back with the same and
 * with a different element type.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/paths.h"
#include "engine/serial/atomic_file.h"
#include "game/framework/save/game_data_save_path.h"
#include "game/framework/save/serializable_list.h"
#include "game/framework/save/serializ_help_binary.h"
#include "support/fault_file_ops.h"

using game::GameDataSavePath;

TEST(SavePaths, SaveFilesLiveInThePersistentFolderAndStaleTempsAreSwept) {
    sample::ScratchDir dir("save_paths");
    engine::platform::SetPersistentDataPath(dir.path);
    EXPECT_EQ(GameDataSavePath::PlayerDataSaveDir(), dir.path.string());
    EXPECT_EQ(GameDataSavePath::MainDataSavePath(), (dir.path / "MainData.data").string());
    EXPECT_EQ(GameDataSavePath::BackUpDataSavePath(), (dir.path / "BackUpData.data").string());
    EXPECT_EQ(GameDataSavePath::PlayerCloudDataSavePath(), (dir.path / "CloudData.data").string());

    // Temporary files are named after their target, then a fresh id, then .tmp. Settings.data is
    // not one of the three save files, so its leftover has to survive the sweep.
    for (const char* name : {"MainData.data", "BackUpData.data", "CloudData.data", "Settings.data"})
        std::ofstream(dir.path / (std::string(name) + "." + engine::serial::NewGuidHex() + ".tmp")) << "x";
    EXPECT_EQ(GameDataSavePath::SweepStaleTempFiles(), 3u);
    EXPECT_EQ(dir.Files().size(), 1u);
}

TEST(SavePaths, AListIsSavedAsARootOfItsOwn) {
    sample::ScratchDir dir("save_paths");
    const std::string file = (dir.path / "path.data").string();
    const game::SerializableList<std::int32_t> points({3, 1, 2});
    // Asserted, since the reads below need the file.
    ASSERT_TRUE(game::SerializHelp_Binary::SerializeObj(file, &points));
    auto back = game::SerializHelp_Binary::DeserializeObj<game::SerializableList<std::int32_t>>(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->list, (std::vector<std::int32_t>{3, 1, 2}));
    // The element type belongs to the stored record, as the name "SerializableList<int32>" shows,
    // so reading the file as int64 gives no object instead of converted numbers.
    EXPECT_FALSE(game::SerializHelp_Binary::DeserializeObj<game::SerializableList<std::int64_t>>(file));
    EXPECT_EQ(game::SerializableList<std::int32_t>::RecordName(), "SerializableList<int32>");
}
