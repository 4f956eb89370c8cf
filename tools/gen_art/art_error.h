// The one error type of the art tools: a source file and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

namespace tools::art {

class ArtError : public std::runtime_error {
public:
    ArtError(std::string file, const std::string& message)
        : std::runtime_error(file + ": " + message), file_(std::move(file)) {}
    const std::string& File() const { return file_; }

private:
    std::string file_;
};

}  // namespace tools::art
