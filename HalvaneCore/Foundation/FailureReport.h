#pragma once

#include <exception>

#include <QString>

namespace halvane {

// How a failure is worded and logged: by a batch that goes on past a failed item, and by
// the screens that report what reached them from core work.
class FailureReport final
{
public:
    FailureReport() = delete;

    // The error's own sentence: an Error's description, else what() of any other exception.
    static QString describe(const std::exception_ptr &failure);
    // One line on standard output, for an item that failed inside a batch that goes on.
    static void printLine(const QString &line);
};

} // namespace halvane
