#pragma once

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// A planner service exchange that brought no usable answer, or a request that was never
// sent. The agent coordinator turns every one into the offline plan; no screen shows them.
class PlanClientError final : public Error
{
public:
    enum class Kind {
        invalidAPIKey,       // a line break or other control character: it would end the header
        badServerResponse,   // payload: the status outside 200 to 299
        cannotParseResponse, // the reply is JSON but the answer is not where it belongs
    };

    static PlanClientError invalidAPIKey();
    static PlanClientError badServerResponse(int statusCode);
    static PlanClientError cannotParseResponse();

    Kind kind() const { return m_kind; }
    int statusCode() const { return m_statusCode; }
    QString description() const override;

    friend bool operator==(const PlanClientError &a, const PlanClientError &b)
    {
        return a.m_kind == b.m_kind && a.m_statusCode == b.m_statusCode;
    }

private:
    explicit PlanClientError(Kind kind, int statusCode = 0);

    Kind m_kind;
    int m_statusCode;
};

} // namespace halvane
