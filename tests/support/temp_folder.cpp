/*
 * Makes a scratch folder per test, reads and writes files in it, and removes it afterwards. Its
 * name joins the process id, the cleaned test name and a process-wide counter, so folders of one
 * run or of builds side by side don't share a path.
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
constexpr size_t kMostNameBytes = 120;

// The running test's suite and name, in characters any file system takes: test programs of several
// builds run side by side, and a folder named after the test keeps each run's files its own.
std::string TestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // For example, suite Save with parameterised test A/0 becomes Save.A_0.
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-tests";
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    name.resize(std::min(name.size(), kMostNameBytes));
    return name;
}
}  // namespace

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("brinemark-test-" + std::to_string(getpid()) + "-" + TestName() + "-" + std::to_string(counter++));
    // Clears anything an earlier process with the same id and name left behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Owner rights are added first so a read-only folder can still be removed; the error code
    // keeps failures from throwing in a destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempFolder::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    fs::path target = path_ / relative;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> TempFolder::read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    // A missing file yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempFolder::exists(const std::string& relative) const { return fs::exists(path_ / relative); }
