#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <latch>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QThreadPool>

#include "HalvaneApp/UI/BackgroundWork.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// Gives callbacks that are already on their way every chance to arrive.
void drainEvents()
{
    (void)testing::processEventsUntil([] { return false; }, 200);
}

// A failure of the program's own kind, so the test sees whether the type survives the trip.
struct ScanFailed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// What the callbacks saw, read on the main thread only.
struct Callbacks
{
    int results = 0;
    int errors = 0;
    QThread *thread = nullptr;
    std::exception_ptr failure;
};

TEST(BackgroundWorkTest, WorkRunsOffTheMainThreadAndItsResultComesBackOnIt)
{
    QThread *const mainThread = QThread::currentThread();
    QObject context;

    std::atomic<QThread *> valueWorkThread = nullptr;
    std::optional<QString> value;
    Callbacks valueCallbacks;
    BackgroundWork::run(
        &context,
        [&valueWorkThread] {
            valueWorkThread = QThread::currentThread();
            return QStringLiteral("42 items");
        },
        [&](const QString &result) {
            value = result;
            ++valueCallbacks.results;
            valueCallbacks.thread = QThread::currentThread();
        },
        [&](const std::exception_ptr &) { ++valueCallbacks.errors; });

    std::atomic<QThread *> voidWorkThread = nullptr;
    Callbacks voidCallbacks;
    BackgroundWork::run(
        &context, [&voidWorkThread] { voidWorkThread = QThread::currentThread(); },
        [&] {
            ++voidCallbacks.results;
            voidCallbacks.thread = QThread::currentThread();
        },
        [&](const std::exception_ptr &) { ++voidCallbacks.errors; });

    // Nothing is handed back from inside run(): the answers wait for the main thread's events.
    EXPECT_EQ(valueCallbacks.results + voidCallbacks.results, 0);

    ASSERT_TRUE(testing::processEventsUntil([&] { return valueCallbacks.results > 0 && voidCallbacks.results > 0; }));
    drainEvents();
    EXPECT_EQ(value, QStringLiteral("42 items"));
    for (const Callbacks *callbacks : {&valueCallbacks, &voidCallbacks}) {
        EXPECT_EQ(callbacks->results, 1);
        EXPECT_EQ(callbacks->errors, 0);
        EXPECT_EQ(callbacks->thread, mainThread);
    }
    EXPECT_NE(valueWorkThread.load(), nullptr);
    EXPECT_NE(valueWorkThread.load(), mainThread);
    EXPECT_NE(voidWorkThread.load(), nullptr);
    EXPECT_NE(voidWorkThread.load(), mainThread);
}

// The message of the exception the callback received, when it is the work's own ScanFailed.
std::optional<std::string> scanFailedMessage(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ScanFailed &error) {
        return std::string(error.what());
    } catch (...) {
        return std::nullopt;
    }
}

TEST(BackgroundWorkTest, AnExceptionFromTheWorkReachesOnErrorOnTheMainThreadAsThrown)
{
    QThread *const mainThread = QThread::currentThread();
    QObject context;

    Callbacks valueCallbacks;
    BackgroundWork::run(
        &context, []() -> int { throw ScanFailed("volume unmounted"); },
        [&](int) { ++valueCallbacks.results; },
        [&](const std::exception_ptr &failure) {
            ++valueCallbacks.errors;
            valueCallbacks.thread = QThread::currentThread();
            valueCallbacks.failure = failure;
        });

    Callbacks voidCallbacks;
    BackgroundWork::run(
        &context, [] { throw ScanFailed("permission denied"); }, [&] { ++voidCallbacks.results; },
        [&](const std::exception_ptr &failure) {
            ++voidCallbacks.errors;
            voidCallbacks.thread = QThread::currentThread();
            voidCallbacks.failure = failure;
        });

    ASSERT_TRUE(testing::processEventsUntil([&] { return valueCallbacks.errors > 0 && voidCallbacks.errors > 0; }));
    drainEvents();
    for (const Callbacks *callbacks : {&valueCallbacks, &voidCallbacks}) {
        EXPECT_EQ(callbacks->results, 0);
        EXPECT_EQ(callbacks->errors, 1);
        EXPECT_EQ(callbacks->thread, mainThread);
    }
    // The screen gets the work's exception itself, so it can catch the program's own error types.
    EXPECT_EQ(scanFailedMessage(valueCallbacks.failure), std::string("volume unmounted"));
    EXPECT_EQ(scanFailedMessage(voidCallbacks.failure), std::string("permission denied"));
}

TEST(BackgroundWorkTest, NothingIsCalledOnceTheContextIsGone)
{
    struct Case
    {
        const char *name;
        bool workThrows;
        bool contextGoesWhileWorkRuns; // else: after the work ended, before the answer is delivered
    };
    const Case cases[] = {
        {"context destroyed while the work runs, work returns", false, true},
        {"context destroyed while the work runs, work throws", true, true},
        {"context destroyed after the work ended, work returns", false, false},
        {"context destroyed after the work ended, work throws", true, false},
    };

    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto context = std::make_unique<QObject>();
        std::latch release(1);
        std::atomic<bool> workEnded = false;
        Callbacks callbacks;
        BackgroundWork::run(
            context.get(),
            [&release, &workEnded, throws = testCase.workThrows] {
                release.wait();
                workEnded = true;
                if (throws)
                    throw ScanFailed("too late");
                return 7;
            },
            [&](int) { ++callbacks.results; }, [&](const std::exception_ptr &) { ++callbacks.errors; });

        if (testCase.contextGoesWhileWorkRuns) {
            context.reset();
            release.count_down();
            ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
        } else {
            release.count_down();
            // The main thread handles no events here, so the answer is still on its way.
            ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
            context.reset();
        }
        EXPECT_TRUE(workEnded);

        drainEvents();
        EXPECT_EQ(callbacks.results, 0);
        EXPECT_EQ(callbacks.errors, 0);
    }
}

} // namespace
} // namespace halvane
