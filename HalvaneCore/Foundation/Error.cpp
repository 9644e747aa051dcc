/*
 * what() copies description() into narrow text per call; if that throws, a fixed name.
 */
#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

const char *Error::what() const noexcept
{
    try {
        m_what = description().toStdString();
    } catch (...) {
        return "halvane::Error";
    }
    return m_what.c_str();
}

} // namespace halvane
