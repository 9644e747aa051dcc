#include "HalvaneApp/UI/SymbolIcons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The icons live in the application library's resources, which a static library must
// register itself.
static void registerIconResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace halvane {

namespace {

// Symbol name → icon file in the program's resources.
const QHash<QString, QString> &iconFiles()
{
    static const QHash<QString, QString> files{
        {QStringLiteral("gauge.with.needle.fill"), QStringLiteral("speedometer2")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("arrow-repeat")},
        {QStringLiteral("doc.on.doc.fill"), QStringLiteral("files")},
        {QStringLiteral("app.badge.checkmark"), QStringLiteral("app-indicator")},
        {QStringLiteral("folder.badge.gearshape"), QStringLiteral("folder-check")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("sliders")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("magic")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("clock-history")},
        {QStringLiteral("hand.raised.shield.fill"), QStringLiteral("shield-lock-fill")},
        {QStringLiteral("gearshape.fill"), QStringLiteral("gear-fill")},
        {QStringLiteral("checkmark"), QStringLiteral("check-lg")},
    };
    return files;
}

QByteArray tintedSvg(const QString &symbolName, const QColor &color)
{
    static const bool registered = (registerIconResources(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/icons/%1.svg").arg(iconFiles().value(symbolName)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    if (color.alpha() < 255)
        svg.replace("<svg ", QByteArrayLiteral("<svg opacity=\"") + QByteArray::number(color.alphaF()) + "\" ");
    return svg;
}

} // namespace

bool SymbolIcons::contains(const QString &symbolName)
{
    return iconFiles().contains(symbolName);
}

QPixmap SymbolIcons::pixmap(const QString &symbolName, const QColor &color, int size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(tintedSvg(symbolName, color));
    if (!renderer.isValid())
        return {};
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon SymbolIcons::icon(const QString &symbolName, const QColor &color, const QColor &selectedColor)
{
    if (!contains(symbolName))
        return {};
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48}) {
        icon.addPixmap(pixmap(symbolName, color, size));
        if (selectedColor.isValid())
            icon.addPixmap(pixmap(symbolName, selectedColor, size), QIcon::Selected);
    }
    return icon;
}

} // namespace halvane
