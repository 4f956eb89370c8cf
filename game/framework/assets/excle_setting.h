// The table settings asset "ExcleSettingData": which sheets are stored unscrambled.
#pragma once

#include <string>
#include <vector>

namespace game {

class ExcleSetting {
public:
    std::vector<std::string> unEncryptSheetList;

    // Loaded from the built-in resources on first use and kept. A missing asset is logged
    // once; without a list, the language-list sheet "TranstionConfig" alone stays plain.
    static const ExcleSetting& Instance();
    static void ResetForTests();
};

}  // namespace game
