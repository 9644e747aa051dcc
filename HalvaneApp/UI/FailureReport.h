#pragma once

#include <exception>

#include <QString>

namespace halvane {

// How the screens word and log a failure that reaches them from core work.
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
