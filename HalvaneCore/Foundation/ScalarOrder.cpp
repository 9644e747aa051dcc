#include "HalvaneCore/Foundation/ScalarOrder.h"

#include <algorithm>

namespace halvane {

namespace {

// Moves the surrogates above the rest of the basic plane, so that code units compare as
// the scalar values they encode.
char16_t orderKey(char16_t unit)
{
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return static_cast<char16_t>(unit + 0x2000);
    if (unit >= 0xE000)
        return static_cast<char16_t>(unit - 0x800);
    return unit;
}

} // namespace

bool ScalarOrder::less(QStringView first, QStringView second)
{
    const qsizetype length = std::min(first.size(), second.size());
    for (qsizetype index = 0; index < length; ++index) {
        const char16_t a = first.at(index).unicode();
        const char16_t b = second.at(index).unicode();
        if (a != b)
            return orderKey(a) < orderKey(b);
    }
    return first.size() < second.size();
}

} // namespace halvane
