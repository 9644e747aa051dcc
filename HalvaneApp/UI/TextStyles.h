#pragma once

#include <QFont>

namespace halvane {

// The text styles every screen shares.
class TextStyles final
{
public:
    TextStyles() = delete;

    static QFont largeTitle();
    static QFont title();
    static QFont headline();
    static QFont body();
    static QFont subheadline();
    static QFont caption();
};

} // namespace halvane
