/*
 * Pins the deferred-operation queue. postLastOp queues an operation; runLastOps runs, in posting
 * order, only what was queued before that call, and a nested call made inside a running operation
 * does nothing. mergePendingLastOps combines the connections of two Signals by priority.
 */
#include "app/LastOps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts and ends with an empty queue.
class LastOpsTest : public ::testing::Test
{
protected:
    // Two ticks: the first runs anything a test left queued, the second runs whatever those
    // operations posted.
    void TearDown() override
    {
        runLastOps();
        runLastOps();
    }

    std::string trace;
};

TEST_F(LastOpsTest, PostedOperationsRunOnTheNextTickInPostingOrder)
{
    for (char name : std::string("abcdefghij"))
        postLastOp([this, name] { trace += name; });
    EXPECT_EQ(trace, "");
    runLastOps();
    EXPECT_EQ(trace, "abcdefghij");
    runLastOps();
    EXPECT_EQ(trace, "abcdefghij") << "an operation runs once";
}

TEST_F(LastOpsTest, OperationsPostedDuringATickWaitForTheNextOne)
{
    postLastOp([this] {
        trace += "a";
        postLastOp([this] { trace += "c"; });
        postLastOp([this] { trace += "d"; });
    });
    postLastOp([this] { trace += "b"; });
    runLastOps();
    EXPECT_EQ(trace, "ab");
    runLastOps();
    EXPECT_EQ(trace, "abcd");
    runLastOps();
    EXPECT_EQ(trace, "abcd");
}

TEST_F(LastOpsTest, ATickWithNothingQueuedDoesNothing)
{
    runLastOps();
    postLastOp([this] { trace += "a"; });
    runLastOps();
    EXPECT_EQ(trace, "a");
}

// A modal dialog inside an operation runs the timer's ticks in its own event loop.
TEST_F(LastOpsTest, ATickInsideARunningOperationDoesNothing)
{
    postLastOp([this] {
        trace += "a";
        // This nested tick does nothing, so "b" waits until "a" has finished: the result is "a-b",
        // not "ab-".
        runLastOps();
        trace += "-";
    });
    postLastOp([this] { trace += "b"; });
    runLastOps();
    EXPECT_EQ(trace, "a-b");
}

TEST_F(LastOpsTest, MergeKeepsOrderAndPriorities)
{
    Signal<void()> source;
    Signal<void()> target;
    target.connectFunction([this] { trace += "t"; }, 0.5f);
    source.connectFunction([this] { trace += "1"; }, 0.5f);
    source.connectFunction([this] { trace += "0"; }, 0.1f);
    source.connectFunction([this] { trace += "2"; }, 0.5f);
    mergePendingLastOps(target, source);
    target.emit();
    // The lower priority value runs first ("0"). At equal priority 0.5, the target's own "t" comes
    // before the merged "1" and "2", which keep their connection order.
    EXPECT_EQ(trace, "0t12");
}

} // namespace
