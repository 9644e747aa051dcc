#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include <QException>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace halvane {

// Runs core work on the shared thread pool and hands its result (or the exception it threw)
// back on the thread of context, the screen or view-model that asked. When context is gone
// by then, nothing is called: a finished scan never writes into a destroyed screen.
//
// Call it on context's thread. The answer travels through a watcher owned by context, so
// destroying context (before or after the work ends) drops the answer with it; nothing
// looks at context from the pool's thread.
class BackgroundWork final
{
public:
    BackgroundWork() = delete;

    template<typename Work, typename OnResult, typename OnError>
    static void run(QObject *context, Work work, OnResult onResult, OnError onError)
    {
        using Result = std::invoke_result_t<Work>;
        Q_ASSERT(context && context->thread() == QThread::currentThread());
        auto *watcher = new QFutureWatcher<Result>(context);
        QObject::connect(
            watcher, &QFutureWatcherBase::finished, context,
            [watcher, onResult = std::move(onResult), onError = std::move(onError)]() mutable {
                watcher->deleteLater();
                QFuture<Result> finished = watcher->future();
                try {
                    if constexpr (std::is_void_v<Result>) {
                        finished.waitForFinished(); // rethrows the work's exception
                        onResult();
                    } else {
                        onResult(finished.result());
                    }
                } catch (const QUnhandledException &unhandled) {
                    // The thread pool wraps every exception that is not a QException; the
                    // caller gets the one its work threw.
                    onError(unhandled.exception() ? unhandled.exception() : std::current_exception());
                } catch (...) {
                    onError(std::current_exception());
                }
            });
        watcher->setFuture(QtConcurrent::run(std::move(work)));
    }
};

} // namespace halvane
