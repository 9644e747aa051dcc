#pragma once

#include <exception>
#include <functional>
#include <type_traits>

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace halvane {

// Runs core work on the shared thread pool and hands its result (or the exception it threw)
// back on the thread of context, the screen or view-model that asked. When context is gone
// by then, nothing is called: a finished scan never writes into a destroyed screen.
class BackgroundWork final
{
public:
    BackgroundWork() = delete;

    template<typename Work, typename OnResult, typename OnError>
    static void run(QObject *context, Work work, OnResult onResult, OnError onError)
    {
        using Result = std::invoke_result_t<Work>;
        QPointer<QObject> guard(context);
        QtConcurrent::run(std::move(work))
            .then(context,
                  [guard, onResult = std::move(onResult), onError](QFuture<Result> finished) mutable {
                      if (!guard)
                          return;
                      try {
                          if constexpr (std::is_void_v<Result>) {
                              finished.waitForFinished();
                              onResult();
                          } else {
                              onResult(finished.result());
                          }
                      } catch (...) {
                          onError(std::current_exception());
                      }
                  });
    }
};

} // namespace halvane
