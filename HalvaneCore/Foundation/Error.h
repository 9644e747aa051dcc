#pragma once

#include <exception>
#include <string>

#include <QString>

namespace halvane {

// Base of every error family the core throws. description() is the exact sentence a
// screen shows the user.
class Error : public std::exception
{
public:
    ~Error() override = default;

    virtual QString description() const = 0;
    const char *what() const noexcept override;

private:
    mutable std::string m_what;
};

} // namespace halvane
