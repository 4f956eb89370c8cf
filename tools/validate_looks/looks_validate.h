// The survivors' looks content check (validate_looks and tools_tests): under a content folder,
// every outfit EmployeeModel names (and the tutorial's uniforms 1-5, the personal outfits
// 101-105) has both sexes' templates, with the hands and feet it leaves bare and the head
// accessory children it hands to the head; every prop index has both sexes' templates; every
// work clip the rooms play and the shared clips exist for both sexes; every clip event names a
// handler the game registers. Problems read "<file>: object \"<object>\": <rule>: <detail>".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lookscheck {

struct Report {
    std::vector<std::string> problems;
    int outfits = 0;  // outfit ids checked (per sex)
    int clips = 0;    // clip names checked (per sex)
    int events = 0;   // clip events checked
};

Report ValidateLooksContent(const std::filesystem::path& contentDir);

}  // namespace lookscheck
