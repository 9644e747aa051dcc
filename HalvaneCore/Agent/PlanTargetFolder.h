#pragma once

#include <QString>

namespace halvane {

// The folder a plan step's target text names, one answer for the candidate collection
// (which walks it) and the dry run (which confines the step to it). A place of the designed
// layout ("~/Library/Caches") is answered by the home layout table, so a service's plan
// finds the Linux folder; a leading "~" is the home folder; a relative text is taken from
// the current folder. The result has its links resolved and is standardized; an empty text
// names nothing and stays empty.
class PlanTargetFolder final
{
public:
    PlanTargetFolder() = delete;

    static QString resolve(const QString &targetFolder);
};

} // namespace halvane
