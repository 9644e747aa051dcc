#pragma once

#include <optional>

#include <QString>

namespace halvane {

// What makes a text chosen by the language model acceptable as a topic folder name.
class TopicNames final
{
public:
    TopicNames() = delete;

    // In user-perceived characters.
    static constexpr qsizetype maxLength = 40;

    // The text as one folder name: "/", ":", "\", line breaks, control and format
    // characters become spaces, white space collapses to single spaces, dots and spaces go
    // from both ends. Nothing when that leaves nothing, or more than maxLength characters (a
    // longer name is refused, not shortened).
    static std::optional<QString> sanitize(const QString &text);
};

} // namespace halvane
