/*
 * Extracts zip archives into a folder and packs files into new ones through libzip. The three
 * unzip overloads bring their input down to bytes in memory and share one extraction loop, which
 * offers each named entry to the optional callback, checks its name and target, and then writes it
 * out in small blocks. Packing goes the other way: both overloads add files under their bare names
 * to an open archive, and libzip reads the contents only when that archive is closed. Source files
 * must therefore stay in place until the close.
 */
#include "game/framework/assets/zip_utility.h"

#include <sys/stat.h>
#include <zip.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/log.h"

namespace game {

namespace fs = std::filesystem;

namespace {

const char* kUnzipPrefix = "[ZipUtility.UnzipFile]: ";

// Discards instead of closing: extraction opens the archive read-only, so there is nothing to
// write back, and every early return in Extract releases it through this.
struct ArchiveCloser {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};
struct FileCloser {
    void operator()(zip_file_t* f) const {
        if (f) zip_fclose(f);
    }
};

// Runs the callback on the caller's thread, before UnzipFile returns; a null callback is allowed.
void Finish(UnZip* cb, bool result) {
    if (cb) cb->OnFinished(result);
}

// Entry names that must not be written: absolute, drive-qualified, climbing out, or empty
// steps only.
bool SafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;
    std::string part;
    // Runs one step past the end and treats that as a separator, so the last part is checked too:
    // "a/.." yields "a" and then "..", and is refused. A name such as "a..b" passes, because only
    // a whole part equal to ".." counts.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        char c = i < name.size() ? name[i] : '/';
        if (c == '/' || c == '\\') {
            if (part == "..") return false;
            part.clear();
        } else {
            part += c;
        }
    }
    return true;
}

bool IsLinkEntry(zip_t* za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attr) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    // For entries made on Unix the high 16 bits hold the file mode. For example 0xA1FF0000 shifts
    // to 0xA1FF, whose type bits are 0xA000, a symbolic link.
    return ((attr >> 16) & S_IFMT) == S_IFLNK;
}

// Resolves both paths, following links that already exist on disk, and looks at the first step
// from root to target. With root /data/out, the target /data/out/img/a.png gives "img/a.png" and
// passes, while /data/x gives "../../x" or similar climbing steps and fails. A path that cannot be
// resolved counts as outside.
bool Inside(const fs::path& root, const fs::path& target) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path t = fs::weakly_canonical(target, ec);
    if (ec) return false;
    auto rel = t.lexically_relative(r);
    return !rel.empty() && *rel.begin() != "..";
}

bool Extract(const std::uint8_t* data, std::size_t size, const fs::path& out, const std::string& password,
             UnZip* cb) {
    std::error_code ec;
    // Created before the loop so that files at the top level have a folder to go into and Inside
    // resolves a root that exists.
    fs::create_directories(out, ec);
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves the bytes with the caller: libzip reads them in place, so they must outlive the
    // archive handle, which ends with this function.
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &err);
    if (!src) {
        engine::Log::Error(std::string(kUnzipPrefix) + zip_error_strerror(&err));
        zip_error_fini(&err);
        return false;
    }
    std::unique_ptr<zip_t, ArchiveCloser> za(zip_open_from_source(src, ZIP_RDONLY, &err));
    if (!za) {
        // The archive takes over the source only when the open succeeds; after a failed open it
        // still has to be freed here.
        zip_source_free(src);
        engine::Log::Error(std::string(kUnzipPrefix) + "not a readable archive: " + zip_error_strerror(&err));
        zip_error_fini(&err);
        return false;
    }
    zip_error_fini(&err);
    // Set before any entry is opened, since zip_fopen_index uses the default password for
    // encrypted entries.
    if (!password.empty()) zip_set_default_password(za.get(), password.c_str());

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    std::vector<char> buffer(1024);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        if (zip_stat_index(za.get(), index, 0, &st) != 0) {
            engine::Log::Error(std::string(kUnzipPrefix) + zip_strerror(za.get()));
            return false;
        }
        ZipEntry entry;
        entry.name = st.name ? st.name : "";
        // Zip marks a folder by a trailing slash alone: "img/" is a folder, "img" a file.
        entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
        entry.size = st.size;
        entry.crc = st.crc;
        entry.mtime = static_cast<std::int64_t>(st.mtime);
        entry.compressionMethod = st.comp_method;
        if (entry.name.empty()) continue;
        // The hook is asked before the name is checked, so it also sees entries that are skipped
        // below and should not take the name as a usable path.
        if (cb && !cb->OnPreUnzip(entry)) continue;
        // Dropping the root part matters because joining an absolute path with / would replace the
        // output folder altogether.
        fs::path target = out / fs::path(entry.name).relative_path();
        if (!SafeEntryName(entry.name) || IsLinkEntry(za.get(), index) || !Inside(out, target)) {
            engine::Log::Warning(std::string(kUnzipPrefix) + "skipped unsafe entry '" + entry.name + "'");
            continue;
        }
        // Folder entries end here, without a call to OnPostUnzip.
        if (entry.isDirectory) {
            fs::create_directories(target, ec);
            continue;
        }
        std::unique_ptr<zip_file_t, FileCloser> zf(zip_fopen_index(za.get(), index, 0));
        if (!zf) {  // damaged entry or wrong password
            engine::Log::Error(std::string(kUnzipPrefix) + zip_strerror(za.get()));
            return false;
        }
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        if (!file) {
            engine::Log::Error(std::string(kUnzipPrefix) + "cannot create " + target.string());
            Finish(cb, false);
            return false;
        }
        for (;;) {
            // Reads until 0 rather than up to the stated size; libzip compares the checksum when
            // it reaches the end of the data, so damage can still show up as a negative result on
            // the last read.
            zip_int64_t n = zip_fread(zf.get(), buffer.data(), buffer.size());
            if (n < 0) {
                engine::Log::Error(std::string(kUnzipPrefix) + zip_file_strerror(zf.get()));
                return false;
            }
            if (n == 0) break;
            file.write(buffer.data(), static_cast<std::streamsize>(n));
            if (!file) {
                engine::Log::Error(std::string(kUnzipPrefix) + "cannot write " + target.string());
                Finish(cb, false);
                return false;
            }
        }
        // Closed before the hook runs, so that buffered bytes are flushed and the hook can open
        // the file.
        file.close();
        if (cb) cb->OnPostUnzip(entry);
    }
    Finish(cb, true);
    return true;
}

}  // namespace

// Reads the stream from its current position to its end into memory, so the whole archive has to
// fit there. The stream stays the caller's.
bool UnZip::UnzipFile(std::istream* in, const fs::path& out, const std::string& password, UnZip* cb) {
    if (!in || out.empty()) {
        Finish(cb, false);
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
    return Extract(bytes.data(), bytes.size(), out, password, cb);
}

bool UnZip::UnzipFile(const std::vector<std::uint8_t>& bytes, const fs::path& out, const std::string& password,
                      UnZip* cb) {
    if (bytes.empty() || out.empty()) {
        Finish(cb, false);
        return false;
    }
    return Extract(bytes.data(), bytes.size(), out, password, cb);
}

bool UnZip::UnzipFile(const fs::path& file, const fs::path& out, const std::string& password, UnZip* cb) {
    if (file.empty() || out.empty()) {
        Finish(cb, false);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error(std::string(kUnzipPrefix) + "cannot open " + file.string());
        Finish(cb, false);
        return false;
    }
    // The stream overload reports the outcome to the callback itself; calling Finish here as well
    // would report it twice.
    return UnzipFile(&in, out, password, cb);
}

// Passes the outcome on to the stored action; an empty action is allowed.
void UnZipCallBack::OnFinished(bool result) {
    engine::Log::Error("解压完成");
    if (completeAction_) completeAction_(result);
}

namespace {
// Queues one file for the archive and fills error on failure. The folder part is dropped, and with
// ZIP_FL_OVERWRITE a later file of the same name replaces the earlier entry: of a/x.png and
// b/x.png, the one added last remains.
bool AddFile(zip_t* za, const fs::path& file, bool store, std::string& error) {
    zip_source_t* src = zip_source_file(za, file.c_str(), 0, -1);
    if (!src) {
        error = zip_strerror(za);
        return false;
    }
    std::string name = file.filename().string();
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
    zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
        // zip_file_add takes ownership of the source only when it succeeds.
        zip_source_free(src);
        error = zip_strerror(za);
        return false;
    }
    auto u = static_cast<zip_uint64_t>(idx);
    // Level 6 applies to deflate; stored entries have no level, hence 0. The entry time set next
    // is the time of packing, not the file's own.
    zip_set_file_compression(za, u, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : 6);
    zip_file_set_mtime(za, u, std::time(nullptr), 0);
    return true;
}

// Walks subfolders depth first but adds no entries for them, so an empty folder leaves no trace.
// The first failure ends the walk at every level.
bool PackFolder(zip_t* za, const fs::path& folder, std::string& error) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) {
            if (!PackFolder(za, it->path(), error)) return false;
        } else if (it->is_regular_file(ec)) {
            if (!AddFile(za, it->path(), true, error)) return false;
        }
    }
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}
}  // namespace

// With a writer passed in, staticFile is not used and closing is left to the caller, so write
// errors surface at the caller's zip_close. Otherwise the archive is created here, replacing an
// existing file, and is closed even if packing failed part way.
bool Zip::ZipFile(fs::path strFile, const fs::path& staticFile, zip* outstream) {
    std::string s = strFile.string();
    if (s.empty() || s.back() != fs::path::preferred_separator) strFile = fs::path(s + "/");
    zip_t* za = outstream;
    bool own = false;
    if (!za) {
        int err = 0;
        za = zip_open(staticFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!za) {
            engine::Log::Error("Zip: cannot create " + staticFile.string());
            return false;
        }
        own = true;
    }
    std::string error;
    bool ok = PackFolder(za, strFile, error);
    if (!ok) engine::Log::Error("Zip: " + error);
    if (own) {
        if (zip_close(za) != 0) {
            engine::Log::Error(std::string("Zip: ") + zip_strerror(za));
            // A failed zip_close leaves the handle allocated, so it must be discarded to free it.
            zip_discard(za);
            return false;
        }
    }
    return ok;
}

bool Zip::ZipFile(const std::vector<fs::path>& strFiles, const fs::path& strZip) {
    int err = 0;
    zip_t* za = zip_open(strZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        engine::Log::Error("压缩文件夹出错：cannot create " + strZip.string());
        return false;
    }
    bool ok = true;
    for (auto& f : strFiles) {
        std::string error;
        std::error_code ec;
        // Checked up front so that a missing path or a folder is logged by name before anything is
        // queued for it.
        if (!fs::is_regular_file(f, ec)) error = "not a file: " + f.string();
        if (!error.empty() || !AddFile(za, f, false, error)) {
            engine::Log::Error("压缩文件夹出错：" + error);
            ok = false;
            break;
        }
    }
    if (zip_close(za) != 0) {
        engine::Log::Error(std::string("压缩文件夹出错：") + zip_strerror(za));
        zip_discard(za);
        return false;
    }
    return ok;
}

}  // namespace game
