/*
 * Renders organizer proposals as text lines with paths relative to the temporary home, so tests
 * can compare them with expected lines.
 */
#include "support/OrganizerFixture.h"

namespace halvane::testing {

QString OrganizerFixture::relative(const QString &path) const
{
    const QString prefix = home.path() + QLatin1Char('/');
    // Only paths under the home plus '/' are shortened. The home itself and paths outside it come
    // back whole.
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

QStringList OrganizerFixture::describe(const QList<OrganizationCategoryGroup> &groups) const
{
    QStringList lines;
    for (const OrganizationCategoryGroup &group : groups) {
        lines.append(group.name() + QStringLiteral(" -> ") + relative(group.destinationFolder()));
        for (const ProposedMove &move : group.moves()) {
            QString line = QStringLiteral("  %1 [%2] -> %3, %4 bytes")
                               .arg(relative(move.originalURL()), move.sourceRelativePath(), relative(move.targetURL()))
                               .arg(move.fileSize());
            // The move's category is noted only when it differs from its group's, so most lines
            // stay short.
            if (move.categoryName() != group.name())
                line += QStringLiteral(", in ") + move.categoryName();
            if (move.isDirectory())
                line += QStringLiteral(", folder");
            if (!move.isSelected())
                line += QStringLiteral(", off");
            lines.append(line);
        }
    }
    return lines;
}

} // namespace halvane::testing
