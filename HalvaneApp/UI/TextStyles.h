#pragma once

#include <QFont>

namespace halvane {

// The text styles every screen shares, from the largest to the smallest.
class TextStyles final
{
public:
    TextStyles() = delete;

    static QFont largeTitle();
    static QFont title();
    static QFont title2();
    static QFont title3();
    static QFont headline();
    static QFont subheadline();
    static QFont body();
    static QFont caption();
    static QFont caption2();
    // Any style made bold.
    static QFont bold(QFont font);
    // Any style at another weight (semibold names, medium labels).
    static QFont weighted(QFont font, QFont::Weight weight);
};

} // namespace halvane
