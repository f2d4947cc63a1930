/*
 * Checks that DataFile turns unreadable, oversized, too deeply nested or malformed input into a
 * DataError carrying the name the caller gave, and that input exactly at the limits is still
 * taken. The file tests write their inputs into a folder that the fixture creates before each test
 * and removes after it. The last test needs no files: it checks which JSON values DataFile::Float
 * accepts under a given limit.
 */
#include "platform/engine/DataFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

using Engine::DataError;
using Engine::DataFile;

namespace {

namespace fs = std::filesystem;

// A folder of its own per test.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart; clearing the folder first removes
        // what a crashed run with the same id may have left.
        dir = fs::temp_directory_path() / ("stickduo-datafile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    // The message of the DataError reading `file` throws, "" when it reads.
    static std::string ReadError(const fs::path& file) {
        // Only DataError is caught: an exception of another type escapes and fails the test. The
        // name passed in differs from the real path, which shows that errors use the caller's
        // name.
        try {
            DataFile::Read(file, "data/x.json");
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "data/x.json");
            return e.what();
        }
        return "";
    }
    fs::path dir;
};

// What used to end the game: a number no double holds (an uncaught out-of-range error),
// and what is not a file of data at all (a FIFO hangs the start, a device never ends).
TEST_F(DataFileTest, EveryFaultOfAFileIsADataErrorNamingIt) {
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here, so Read
    // has to refuse it by its file type first.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    fs::create_directories(dir / "folder.json");
    const fs::path big = Write("big.json", "");
    // Growing the empty file by resizing puts it one byte over the limit without writing its
    // content.
    fs::resize_file(big, DataFile::kMaxBytes + 1);
    const std::string deep = std::string(DataFile::kMaxDepth + 1, '[') + std::string(DataFile::kMaxDepth + 1, ']');
    struct Case {
        fs::path file;
        const char* expected;
    };
    const Case cases[] = {
        {Write("huge.json", R"({"adLoadLatency": 1e999})"), "out of range"},
        {Write("tiny.json", R"([-1e999])"), "out of range"},
        {Write("syntax.json", R"({"a": )"), "not valid JSON"},
        {Write("deep.json", deep), "nesting deeper than 64"},
        {dir / "missing.json", "cannot open the file"},
        {dir / "fifo.json", "not a regular file"},
        {dir / "folder.json", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {big, "more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::string error = ReadError(c.file);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // rfind with position 0 can match only at the start, so the name has to be the prefix of
        // the message.
        EXPECT_EQ(error.rfind("data/x.json: ", 0), 0u) << error;
    }
}

TEST_F(DataFileTest, ReadsCommentsAndNestingUpToTheLimit) {
    const std::string nested = std::string(DataFile::kMaxDepth, '[') + std::string(DataFile::kMaxDepth, ']');
    EXPECT_EQ(DataFile::Read(Write("ok.json", "// a comment\n{\"a\": [1, 2.5e3]}"), "ok")["a"][1].get<double>(), 2500.0);
    EXPECT_NO_THROW(DataFile::Parse(nested, "nested"));
    // A file of exactly kMaxBytes passes the size check and fails only later, in the parser, as
    // the message checked below confirms.
    fs::resize_file(Write("limit.json", ""), DataFile::kMaxBytes);
    EXPECT_THROW(DataFile::Read(dir / "limit.json", "limit"), DataError) << "zero bytes are not JSON, but are read";
    try {
        DataFile::Read(dir / "limit.json", "limit");
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }
}

// A file that may hold secrets (settings) is reported without its text.
TEST_F(DataFileTest, ASyntaxErrorCanLeaveTheTextOut) {
    try {
        // The string is never closed, so parsing fails inside the value; with quoteText false the
        // message gives the byte position but none of the text.
        DataFile::Parse(R"({"adSdkKey": "secret-key)", "settings.json", /*quoteText=*/false);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("at byte"), std::string::npos) << e.what();
    }
}

TEST(DataFileFloat, NumbersBeyondAFloatOrTheLimitAreRefused) {
    struct Case {
        nlohmann::json value;
        double limit;
        bool accepted;
    };
    // The limit bounds the magnitude and is inclusive: -10000 passes under 1e4 while 10001 does
    // not. A string holding digits is refused rather than converted, and so is null.
    const Case cases[] = {
        {1.5, std::numeric_limits<float>::max(), true},
        {-3.0e38, std::numeric_limits<float>::max(), true},
        {1e308, std::numeric_limits<float>::max(), false},  // a finite double, an infinite float
        {-1e39, std::numeric_limits<float>::max(), false},
        {10001, 1e4, false},
        {-10000, 1e4, true},
        {"1", 1e4, false},
        {nullptr, 1e4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        auto v = DataFile::Float(c.value, c.limit);
        EXPECT_EQ(v.has_value(), c.accepted);
        if (v) {
            EXPECT_TRUE(std::isfinite(*v));
        }
    }
}

}  // namespace
