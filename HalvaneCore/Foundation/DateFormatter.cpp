#include "HalvaneCore/Foundation/DateFormatter.h"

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
    return name.toLatin1();
}

QString format(const QDateTime &date, UDateFormatStyle timeStyle)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = icuLocaleName();
    std::unique_ptr<UDateFormat, decltype(&udat_close)> formatter(
        udat_open(timeStyle, UDAT_MEDIUM, locale.constData(), nullptr, -1, nullptr, 0, &status), &udat_close);
    if (U_FAILURE(status) || !formatter)
        return QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);

    const UDate milliseconds = static_cast<UDate>(date.toMSecsSinceEpoch());
    QString text(64, Qt::Uninitialized);
    int32_t length = udat_format(formatter.get(), milliseconds, reinterpret_cast<UChar *>(text.data()),
                                 static_cast<int32_t>(text.size()), nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        text.resize(length);
        length = udat_format(formatter.get(), milliseconds, reinterpret_cast<UChar *>(text.data()), length,
                             nullptr, &status);
    }
    if (U_FAILURE(status))
        return QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
    text.resize(length);
    return text;
}

} // namespace

QString DateFormatter::mediumDateShortTime(const QDateTime &date)
{
    return format(date, UDAT_SHORT);
}

QString DateFormatter::mediumDate(const QDateTime &date)
{
    return format(date, UDAT_NONE);
}

} // namespace halvane
