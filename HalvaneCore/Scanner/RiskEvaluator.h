#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "HalvaneCore/Models/RiskLabel.h"
#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

// Decides how safe removing a classified file is. Rules without state; safe on any thread.
//
// Keychain and preference paths are manual whatever the category; otherwise the label
// follows the category, except that old downloads are safe only once they are a week old.
// Size and last-opened date do not matter.
class RiskEvaluator final
{
public:
    RiskEvaluator() = delete;

    // Seven days.
    static constexpr qint64 safeInstallerAgeSeconds = 604800;

    // The age is now minus createdDate; a creation date in the future gives a negative age.
    static RiskLabel evaluateRisk(ScanCategory category, const QString &path, qint64 fileSize,
                                  const QDateTime &createdDate, const std::optional<QDateTime> &lastOpenedDate,
                                  const QDateTime &now);
    // Ages are measured from the current time (UTC).
    static RiskLabel evaluateRisk(ScanCategory category, const QString &path, qint64 fileSize,
                                  const QDateTime &createdDate, const std::optional<QDateTime> &lastOpenedDate);
};

} // namespace halvane
