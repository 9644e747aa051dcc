#pragma once

namespace halvane {

// The program's login item: whether the desktop starts it when the user logs in.
class LoginItem
{
public:
    virtual ~LoginItem() = default;

    // This program's entry in the user's autostart folder.
    static LoginItem &shared();

    // Whether the desktop will start the program at login.
    virtual bool isEnabled() const = 0;
    // Makes the desktop start the program at login. Throws Error when it cannot.
    virtual void registerItem() = 0;
    // Stops the desktop from starting the program at login. Throws Error when it cannot.
    virtual void unregisterItem() = 0;
};

} // namespace halvane
