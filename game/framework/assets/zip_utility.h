// Zip archives over libzip: UnZip extracts into a folder (with per-entry hooks and a
// guard against entries that would land outside it), Zip packs a folder or a file list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <vector>

struct zip;

namespace game {

struct ZipEntry {
    std::string name;
    bool isDirectory = false;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::int64_t mtime = 0;  // seconds since the epoch
    int compressionMethod = 0;
};

class UnZip {
public:
    virtual ~UnZip() = default;
    // false skips the entry.
    virtual bool OnPreUnzip(const ZipEntry&) { return true; }
    // After a file entry has been written.
    virtual void OnPostUnzip(const ZipEntry&) {}
    // Once per extraction, with its outcome.
    virtual void OnFinished(bool) {}

    // True when every entry was handled. Entries with absolute names, ".." steps or links,
    // and entries whose target would leave the output folder, are skipped. A damaged archive
    // or a wrong password is logged and gives false without telling the callback.
    static bool UnzipFile(const std::filesystem::path& _filePathName, const std::filesystem::path& _outputPath,
                          const std::string& _password = {}, UnZip* _unzipCallback = nullptr);
    static bool UnzipFile(const std::vector<std::uint8_t>& _fileBytes, const std::filesystem::path& _outputPath,
                          const std::string& _password = {}, UnZip* _unzipCallback = nullptr);
    static bool UnzipFile(std::istream* _inputStream, const std::filesystem::path& _outputPath,
                          const std::string& _password = {}, UnZip* _unzipCallback = nullptr);
};

class UnZipCallBack : public UnZip {
public:
    explicit UnZipCallBack(std::function<void(bool)> completeAction) : completeAction_(std::move(completeAction)) {}
    bool OnPreUnzip(const ZipEntry&) override { return true; }
    void OnPostUnzip(const ZipEntry&) override {}
    void OnFinished(bool result) override;

private:
    std::function<void(bool)> completeAction_;
};

class Zip {
public:
    // Every file under the folder, flat (bare file names), stored uncompressed. With a
    // writer given, entries go into it and it stays open for the caller. False on an error
    // (logged).
    bool ZipFile(std::filesystem::path strFile, const std::filesystem::path& staticFile, zip* outstream = nullptr);
    // The listed files under their bare names, deflated; stops at the first file that
    // cannot be added (logged "压缩文件夹出错：") and closes the archive with what it has.
    bool ZipFile(const std::vector<std::filesystem::path>& strFiles, const std::filesystem::path& strZip);
};

}  // namespace game
