#include "platform/window/message_box.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(MessageBox, HandlerReplacesTheDialog) {
    std::vector<platform::MessageBoxRequest> seen;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        seen.push_back(r);
        return IDNO;
    });
    EXPECT_EQ(platform::MessageBox(nullptr, "text", "ERROR", MB_YESNO), IDNO);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "text");
    EXPECT_EQ(seen[0].caption, "ERROR");
    EXPECT_EQ(seen[0].type, MB_YESNO);
    platform::SetMessageBoxHandler(nullptr);
}

TEST(MessageBox, HeadlessDefaultAnswersWithoutBlocking) {
    // The tests run on the offscreen driver: the default box writes to standard error.
    EXPECT_EQ(platform::MessageBox(nullptr, "headless", "Error", MB_OK), IDOK);
    EXPECT_EQ(platform::MessageBox(nullptr, "headless", "Error", MB_YESNO), IDYES);
}

// A process forked from a child that ends: with the guard in that child, the grandchild stands
// for the toolkit's box process and must end with it; without, it would stay.
pid_t OrphanAfterParentEnds(bool guarded) {
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    pid_t middle = ::fork();
    if (middle == 0) {
        ::close(fds[0]);
        {
            std::unique_ptr<platform::BoxChildrenDieWithClient> guard;
            if (guarded)
                guard = std::make_unique<platform::BoxChildrenDieWithClient>();
            pid_t box = ::fork();
            if (box == 0) {
                for (;;)
                    ::pause();
            }
            (void)!::write(fds[1], &box, sizeof box);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    pid_t box = -1;
    if (::read(fds[0], &box, sizeof box) != sizeof box)
        box = -1;
    ::close(fds[0]);
    ::waitpid(middle, nullptr, 0);
    return box;
}

// Gone, or a zombie waiting for whoever adopted it.
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (Ended(pid))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Ended(pid);
}

TEST(MessageBox, TheBoxProcessEndsWithTheClient) {
    pid_t box = OrphanAfterParentEnds(true);
    ASSERT_GT(box, 0);
    EXPECT_TRUE(EndsWithin(box, std::chrono::seconds(10)));
    ::kill(box, SIGKILL);

    pid_t unguarded = OrphanAfterParentEnds(false);
    ASSERT_GT(unguarded, 0);
    EXPECT_FALSE(EndsWithin(unguarded, std::chrono::milliseconds(200)));
    ::kill(unguarded, SIGKILL);
}

// Two threads ask for a box at once (the loader's missing model beside the main thread's
// missing sprite): the second opens only once the first is answered, never over it, where the
// two texts would show through each other.
TEST(MessageBox, ABoxFromAnotherThreadWaitsForTheOpenOne) {
    std::mutex m;
    std::condition_variable changed;
    int open = 0, mostOpen = 0;
    std::vector<std::string> order;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        std::unique_lock<std::mutex> lock(m);
        ++open;
        mostOpen = std::max(mostOpen, open);
        order.push_back(r.text);
        changed.notify_all();
        if (r.text == "first") {
            // Room for the second box to open over this one, as it did.
            changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return open > 1; });
        }
        --open;
        return IDOK;
    });
    std::thread second;
    std::thread first([&] { platform::MessageBox(nullptr, "first", "Error", MB_OK); });
    {
        std::unique_lock<std::mutex> lock(m);
        changed.wait(lock, [&] { return !order.empty(); });
    }
    second = std::thread([] { platform::MessageBox(nullptr, "second", "Error", MB_OK); });
    first.join();
    second.join();
    platform::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(mostOpen, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(MessageBox, Utf8TextsPassTheConverterBy) {
    platform::SetMessageBoxTextConverter([](const std::string& t) { return "<" + t + ">"; });
    testing::internal::CaptureStderr();
    platform::MessageBox(nullptr, "page", "Error", MB_OK);
    platform::MessageBoxUtf8(nullptr, "utf-8 \xED\x8C\x8C\xEC\x9D\xBC", "Error", MB_OK);
    const std::string out = testing::internal::GetCapturedStderr();
    platform::SetMessageBoxTextConverter(nullptr);
    EXPECT_NE(out.find("[<Error>] <page>"), std::string::npos) << out;
    EXPECT_NE(out.find("[Error] utf-8 \xED\x8C\x8C\xEC\x9D\xBC"), std::string::npos) << out;
}

} // namespace
