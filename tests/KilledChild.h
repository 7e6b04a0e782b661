#pragma once
// A child process killed at a moment of the test's choosing: it runs `child(ackFd)`, which writes an int to
// ackFd after each step it has finished, and gets SIGKILL `micros` after it started (after its first
// acknowledgement when `afterFirstAck`). Returns every int it acknowledged, in order.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

inline std::vector<int> killedChild(const std::function<void(int ackFd)>& child, bool afterFirstAck, int micros) {
    int acks[2];
    EXPECT_EQ(::pipe(acks), 0);
    const pid_t pid = ::fork();
    EXPECT_GE(pid, 0);
    if (pid == 0) {
        ::close(acks[0]);
        child(acks[1]);
        ::_exit(0);
    }
    ::close(acks[1]);
    if (afterFirstAck) {
        pollfd firstAck{acks[0], POLLIN, 0};
        ::poll(&firstAck, 1, 10'000);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    ::kill(pid, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    std::vector<int> acknowledged;
    for (int k; ::read(acks[0], &k, sizeof k) == sizeof k;) acknowledged.push_back(k);
    ::close(acks[0]);
    return acknowledged;
}

// SQLite's integrity check of a file: "ok", or what it found.
inline std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        result.clear();
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}
