/*
 * Rethrows the captured failure to pick its sentence by type, and prints report lines to standard
 * output.
 */
#include "HalvaneCore/Foundation/FailureReport.h"

#include <cstdio>

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

QString FailureReport::describe(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error &error) {
        return error.description();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void FailureReport::printLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    // Flushed at once, so each line shows while the batch is still running.
    std::fflush(stdout);
}

} // namespace halvane
