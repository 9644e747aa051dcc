#pragma once

#include <QStringView>

namespace halvane {

// Text ordered by Unicode scalar values (upper-case letters before lower-case ones, a blank
// before "/"). QString's own comparison orders UTF-16 code units, which puts letters beyond
// U+FFFF before those from U+E000 to U+FFFF.
class ScalarOrder final
{
public:
    ScalarOrder() = delete;

    static bool less(QStringView first, QStringView second);
};

} // namespace halvane
