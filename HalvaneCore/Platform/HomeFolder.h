#pragma once

#include <QString>

namespace halvane {

// The user's home folder: $HOME, else the user database's entry for this user.
class HomeFolder final
{
public:
    HomeFolder() = delete;

    static QString path();
};

} // namespace halvane
