/*
 * Holds the fixed name sets of folders the organizer creates, each built once in a function-local
 * static, plus a shape test for by-type and by-date folders. generatedFolderNames is a superset of
 * reservedTopLevelCategories, so hasGeneratedName covers both.
 */
#include "HalvaneCore/Organizer/GeneratedFolders.h"

#include <QRegularExpression>

namespace halvane {

const QSet<QString> &GeneratedFolders::reservedTopLevelCategories()
{
    static const QSet<QString> names{
        QStringLiteral("Documents"),   QStringLiteral("Media"), QStringLiteral("Archives"),
        QStringLiteral("Installers"),  QStringLiteral("Development"), QStringLiteral("Other"),
        QStringLiteral("Organized"),
    };
    return names;
}

const QSet<QString> &GeneratedFolders::generatedFolderNames()
{
    static const QSet<QString> names = [] {
        // The extra names are joined onto a copy of the reserved set, so the reserved names are
        // listed in one place only.
        QSet<QString> all = reservedTopLevelCategories();
        all.unite(QSet<QString>{
            QStringLiteral("Folders"),           QStringLiteral("No Extension"),
            QStringLiteral("Projects"),          QStringLiteral("Source Code"),
            QStringLiteral("Images"),            QStringLiteral("Videos"),
            QStringLiteral("Audio"),             QStringLiteral("Screenshots"),
            QStringLiteral("AI Generated"),      QStringLiteral("Banners & Graphics"),
            QStringLiteral("Photos & Pictures"), QStringLiteral("Vectors & Icons"),
            QStringLiteral("GIFs & Animations"), QStringLiteral("PDFs"),
            QStringLiteral("Text & Notes"),      QStringLiteral("Spreadsheets"),
            QStringLiteral("Presentations"),     QStringLiteral("Recents"),
            QStringLiteral("Keep As Is"),        QStringLiteral("Sorted"),
        });
        return all;
    }();
    return names;
}

bool GeneratedFolders::hasGeneratedName(const QString &name)
{
    // Uppercase ASCII letters or digits, then " Files": "PDF Files" and "MP3 Files" match, "Pdf
    // Files" does not.
    static const QRegularExpression byType(QStringLiteral("^[A-Z0-9]+ Files$"));
    // Digits of any script: the month folders are named in the user's locale.
    static const QRegularExpression byDate(QStringLiteral("^\\d{4}-\\d{2} \\(.+\\)$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    // The exact set is checked first, then the two patterns.
    return generatedFolderNames().contains(name) || byType.match(name).hasMatch() || byDate.match(name).hasMatch();
}

} // namespace halvane
