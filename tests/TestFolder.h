/*
 * Makes an empty directory under the system's temporary path in its constructor and deletes it in
 * its destructor, so it must be built while a test is running.
 */
#pragma once
// A fresh folder for one test case, named after it, removed (permissions and all) when the case ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

struct TestFolder {
    std::filesystem::path path;

    explicit TestFolder(const std::string& kind) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized suites and cases have slashes in their names, which would nest directories
        // here.
        for (char& c : name)
            if (c == '/') c = '-';
        path = std::filesystem::temp_directory_path() / ("linklight-" + kind + "-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TestFolder() {
        std::error_code ec;
        // Owner rights are restored first: a case that took them away would otherwise block the
        // removal.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
};
