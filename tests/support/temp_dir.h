// Test helper: a fresh folder under the system temp dir, named after the running test (and the
// process and a counter, so parallel runs and two folders of one test never meet), removed after.
// Every test's scratch folder is one of these.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace shelter_test {

class TempDir {
public:
    explicit TempDir(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        static std::atomic<int> serial{0};
        std::string name = prefix + "_" + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x");
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised test names carry slashes
        path_ = std::filesystem::temp_directory_path() /
                (name + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace shelter_test
