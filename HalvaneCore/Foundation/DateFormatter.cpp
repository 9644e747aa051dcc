/*
 * Every public call goes through format, which opens an ICU formatter for the user's locale in
 * ICU's default time zone. It works either by time and date style or, for withPattern, by a
 * pattern. It formats the instant's milliseconds since the epoch into UTF-16 and closes the
 * formatter on return. When ICU cannot open or run it, the call falls back to Qt's formatting of
 * the local time: the short format for the styled calls, the same pattern for withPattern.
 */
#include "HalvaneCore/Foundation/DateFormatter.h"

#include <functional>
#include <memory>

#include <QLocale>

#include <unicode/udat.h>

namespace halvane {

namespace {

// The ICU locale for the user's default locale; the bare C locale reads as US English.
QByteArray icuLocaleName()
{
    const QString name = QLocale().name();
    if (name == QLatin1String("C") || name.isEmpty())
        return QByteArrayLiteral("en_US");
    // Qt's names such as de_DE have the underscore form ICU accepts.
    return name.toLatin1();
}

// The date through an ICU formatter in the user's locale and time zone; fallback when ICU
// cannot make or run the formatter.
QString format(const QDateTime &date, UDateFormatStyle timeStyle, UDateFormatStyle dateStyle,
               const QString &pattern, const std::function<QString()> &fallback)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = icuLocaleName();
    // QString holds UTF-16, the same unit as UChar, so the pattern is passed without conversion;
    // an empty pattern passes null.
    const UChar *patternText = pattern.isEmpty() ? nullptr : reinterpret_cast<const UChar *>(pattern.utf16());
    // The unique_ptr closes the formatter on every return, the fallback ones included.
    std::unique_ptr<UDateFormat, decltype(&udat_close)> formatter(
        udat_open(timeStyle, dateStyle, locale.constData(), nullptr, -1, patternText,
                  static_cast<int32_t>(pattern.size()), &status),
        &udat_close);
    if (U_FAILURE(status) || !formatter)
        return fallback();

    const UDate milliseconds = static_cast<UDate>(date.toMSecsSinceEpoch());
    QString text(64, Qt::Uninitialized);
    int32_t length = udat_format(formatter.get(), milliseconds, reinterpret_cast<UChar *>(text.data()),
                                 static_cast<int32_t>(text.size()), nullptr, &status);
    // Past 64 units ICU reports the length it needs; the text is resized to that and formatted
    // again.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        text.resize(length);
        length = udat_format(formatter.get(), milliseconds, reinterpret_cast<UChar *>(text.data()), length,
                             nullptr, &status);
    }
    if (U_FAILURE(status))
        return fallback();
    // Trims the buffer to what was written.
    text.resize(length);
    return text;
}

QString shortFormat(const QDateTime &date)
{
    return QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
}

} // namespace

QString DateFormatter::mediumDateShortTime(const QDateTime &date)
{
    return format(date, UDAT_SHORT, UDAT_MEDIUM, {}, [&date] { return shortFormat(date); });
}

QString DateFormatter::shortDateShortTime(const QDateTime &date)
{
    return format(date, UDAT_SHORT, UDAT_SHORT, {}, [&date] { return shortFormat(date); });
}

QString DateFormatter::mediumDate(const QDateTime &date)
{
    return format(date, UDAT_NONE, UDAT_MEDIUM, {}, [&date] { return shortFormat(date); });
}

QString DateFormatter::withPattern(const QDateTime &date, const QString &pattern)
{
    // Qt's own formatting knows the Gregorian calendar only.
    return format(date, UDAT_PATTERN, UDAT_PATTERN, pattern,
                  [&date, &pattern] { return QLocale().toString(date.toLocalTime(), pattern); });
}

} // namespace halvane
