// child_run.h — runs a piece of play in a fresh child process, as a new launch of the game
// would (some clocks, such as the leaf decay's, run across worlds within one process), and
// hands back its result, a plain copyable record, through a pipe.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

template <class Result> Result runInChild(Result (*run)()) {
    static_assert(std::is_trivially_copyable<Result>::value, "the result crosses a pipe as bytes");
    Result r{};
    int fds[2];
    if (pipe(fds) != 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Result c = run();
        const char* p = reinterpret_cast<const char*>(&c);
        size_t sent = 0;
        while (sent < sizeof c) {
            ssize_t n = write(fds[1], p + sent, sizeof c - sent);
            if (n <= 0) _exit(1);
            sent += size_t(n);
        }
        _exit(0);
    }
    close(fds[1]);
    char* p = reinterpret_cast<char*>(&r);
    size_t got = 0;
    while (got < sizeof r) {
        ssize_t n = read(fds[0], p + got, sizeof r - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(got, sizeof r);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return r;
}
