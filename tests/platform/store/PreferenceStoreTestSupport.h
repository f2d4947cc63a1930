/*
 * Gives each test its own folder, named from the process id and a counter so that parallel runs do
 * not share one. Paths built from it go to the two byte helpers, which open files in binary mode
 * so that content is not translated.
 */
#pragma once
// Helpers for tests that put a PreferenceStore on disk: a private temporary folder
// (removed with its content) and whole-file reads and writes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace StoreTest {

class TempDir {
public:
    TempDir() {
        static int counter = 0;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::error_code ec;
        // An existing folder makes create_directory return false without an error, so the next
        // counter value is tried; a real error sets ec and ends the loop.
        do {
            mPath = base / ("stickduo-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        } while (!std::filesystem::create_directory(mPath, ec) && !ec);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::filesystem::path operator/(const std::string& name) const { return mPath / name; }

private:
    std::filesystem::path mPath;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace StoreTest
