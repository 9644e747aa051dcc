/*
 * Formats a signed byte count in 128-bit unsigned arithmetic. Magnitudes under 1000 are spelled
 * out in bytes. Larger ones are tried against each decimal unit from KB upward, rounded half up to
 * that unit's fraction digits. The first unit whose rounded value stays under 1000 is shown, and
 * EB takes anything left.
 */
#include "HalvaneCore/Foundation/ByteCountFormatter.h"

#include <array>

#include <QLocale>

namespace halvane {

namespace {

__extension__ typedef unsigned __int128 Wide;

struct Unit
{
    const char *name;
    int fractionDigits;
};

constexpr std::array<Unit, 6> units{{
    {"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2},
}};

Wide powerOf(Wide base, int exponent)
{
    Wide result = 1;
    while (exponent-- > 0)
        result *= base;
    return result;
}

// magnitude / divisor with fractionDigits decimals, rounded half up, as an integer of
// hundredths, tenths or units depending on fractionDigits.
Wide roundedScaled(Wide magnitude, Wide divisor, int fractionDigits)
{
    const Wide scale = powerOf(10, fractionDigits);
    // Adding half the divisor before dividing rounds half up: 1500 bytes in KB gives (3000 + 1000)
    // / 2000 = 2.
    return (magnitude * scale * 2 + divisor) / (divisor * 2);
}

QString numberText(Wide scaled, int fractionDigits)
{
    const Wide scale = powerOf(10, fractionDigits);
    QString text = QString::number(static_cast<qulonglong>(scaled / scale));
    Wide fraction = scaled % scale;
    int digits = fractionDigits;
    // Trailing zero digits of the fraction are dropped: 150 hundredths show as 1.5, 100 as 1.
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits > 0) {
        text += QLocale().decimalPoint();
        // Zero-padded to the digits left, so 105 hundredths show as 1.05.
        text += QStringLiteral("%1").arg(static_cast<qulonglong>(fraction), digits, 10, QLatin1Char('0'));
    }
    return text;
}

} // namespace

QString formattedByteCount(qint64 bytes)
{
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    const QString sign = bytes < 0 ? QStringLiteral("-") : QString();
    // Negated as -(bytes + 1) plus one, so that the lowest qint64 also gets a magnitude.
    const Wide magnitude = bytes < 0 ? Wide(-(bytes + 1)) + 1 : Wide(bytes);
    if (magnitude == 1)
        return sign + QStringLiteral("1 byte");
    if (magnitude < 1000)
        return sign + QString::number(static_cast<qulonglong>(magnitude)) + QStringLiteral(" bytes");

    Wide divisor = 1000;
    for (std::size_t index = 0; index < units.size(); ++index, divisor *= 1000) {
        const Unit &unit = units[index];
        const Wide scaled = roundedScaled(magnitude, divisor, unit.fractionDigits);
        // 999,999 bytes round to 1,000 KB: show them as 1 MB instead.
        const bool isLast = index + 1 == units.size();
        if (scaled < 1000 * powerOf(10, unit.fractionDigits) || isLast)
            return sign + numberText(scaled, unit.fractionDigits) + QLatin1Char(' ') + QLatin1String(unit.name);
    }
    return QString();
}

} // namespace halvane
