// The navigation builder starts no more threads than the cores the process
// may use (taskset, container limits).
#include <gtest/gtest.h>
#include <sched.h>

#include "engine/nav/nav_impl.h"

namespace {

TEST(NavBuildWorkers, FollowTheAllowedCores) {
    cpu_set_t saved;
    CPU_ZERO(&saved);
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    const int allowed = CPU_COUNT(&saved);
    EXPECT_EQ(eng::detail::build_workers(100), std::min(allowed, 8));
    EXPECT_EQ(eng::detail::build_workers(1), 1) << "never more workers than tiles";
    EXPECT_EQ(eng::detail::build_workers(0), 1);

    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(eng::detail::build_workers(100), 1) << "one core allowed: one worker";
    ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
}

} // namespace
