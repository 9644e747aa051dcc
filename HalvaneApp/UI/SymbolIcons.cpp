/*
 * Turns symbol names into tinted images. The table maps each name to an SVG file in the resources,
 * tintedSvg loads that file and bakes the colour into its markup, and pixmap renders the result at
 * the wanted size and pixel ratio, keeping each image in the global QPixmapCache. icon builds on
 * pixmap for several sizes and states, and contains says whether a name is known. The resources
 * are registered on the first load.
 */
#include "HalvaneApp/UI/SymbolIcons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QPixmap>
#include <QSvgRenderer>

// The icons live in the application library's resources, which a static library must
// register itself.
static void registerIconResources()
{
    // Q_INIT_RESOURCE must be used outside any namespace, which is why this helper sits above
    // halvane.
    Q_INIT_RESOURCE(resources);
}

namespace halvane {

namespace {

// Symbol name → icon file in the program's resources, one entry per symbol the screens
// name, sorted by symbol name. Where the icon set has no exact match, the nearest drawing
// stands in (several symbols share one file).
const QHash<QString, QString> &iconFiles()
{
    static const QHash<QString, QString> files{
        {QStringLiteral("app.badge.checkmark"), QStringLiteral("app-indicator")},
        {QStringLiteral("app.dashed"), QStringLiteral("box")},
        {QStringLiteral("app.fill"), QStringLiteral("square-fill")},
        {QStringLiteral("archivebox.fill"), QStringLiteral("archive-fill")},
        {QStringLiteral("arrow.counterclockwise.circle.fill"), QStringLiteral("arrow-counterclockwise")},
        {QStringLiteral("arrow.down.circle.fill"), QStringLiteral("arrow-down-circle-fill")},
        {QStringLiteral("arrow.down.to.line.compact"), QStringLiteral("arrow-bar-down")},
        {QStringLiteral("arrow.right"), QStringLiteral("arrow-right")},
        {QStringLiteral("arrow.right.circle"), QStringLiteral("arrow-right-circle")},
        {QStringLiteral("arrow.right.circle.fill"), QStringLiteral("arrow-right-circle-fill")},
        {QStringLiteral("arrow.right.doc.on.clipboard"), QStringLiteral("clipboard-check")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("arrow-repeat")},
        {QStringLiteral("arrow.up.forward.app"), QStringLiteral("box-arrow-up-right")},
        {QStringLiteral("arrow.uturn.backward"), QStringLiteral("arrow-counterclockwise")},
        {QStringLiteral("arrow.uturn.backward.circle.fill"), QStringLiteral("arrow-left-circle-fill")},
        {QStringLiteral("calendar"), QStringLiteral("calendar")},
        {QStringLiteral("camera.viewfinder"), QStringLiteral("camera")},
        {QStringLiteral("checklist"), QStringLiteral("list-check")},
        {QStringLiteral("checklist.checked"), QStringLiteral("ui-checks")},
        {QStringLiteral("checkmark"), QStringLiteral("check-lg")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("check-circle-fill")},
        {QStringLiteral("checkmark.seal.fill"), QStringLiteral("patch-check-fill")},
        {QStringLiteral("checkmark.shield"), QStringLiteral("shield-check")},
        {QStringLiteral("checkmark.shield.fill"), QStringLiteral("shield-fill-check")},
        {QStringLiteral("chevron.down"), QStringLiteral("chevron-down")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron-right")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("clock-history")},
        {QStringLiteral("cloud.fill"), QStringLiteral("cloud-fill")},
        {QStringLiteral("doc"), QStringLiteral("file-earmark")},
        {QStringLiteral("doc.fill"), QStringLiteral("file-earmark-fill")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("files")},
        {QStringLiteral("doc.on.doc.fill"), QStringLiteral("files")},
        {QStringLiteral("doc.plaintext.fill"), QStringLiteral("file-earmark-text-fill")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("exclamation-triangle-fill")},
        {QStringLiteral("externaldrive.fill"), QStringLiteral("hdd-fill")},
        {QStringLiteral("eye"), QStringLiteral("eye")},
        {QStringLiteral("eye.slash.fill"), QStringLiteral("eye-slash-fill")},
        {QStringLiteral("folder"), QStringLiteral("folder")},
        {QStringLiteral("folder.badge.gearshape"), QStringLiteral("folder-check")},
        {QStringLiteral("folder.badge.plus"), QStringLiteral("folder-plus")},
        {QStringLiteral("folder.fill"), QStringLiteral("folder-fill")},
        {QStringLiteral("folder.fill.badge.gearshape"), QStringLiteral("folder-check")},
        {QStringLiteral("gauge.with.needle.fill"), QStringLiteral("speedometer2")},
        {QStringLiteral("gearshape"), QStringLiteral("gear")},
        {QStringLiteral("gearshape.fill"), QStringLiteral("gear-fill")},
        {QStringLiteral("globe"), QStringLiteral("globe")},
        {QStringLiteral("hammer.fill"), QStringLiteral("hammer")},
        {QStringLiteral("hand.raised.shield.fill"), QStringLiteral("shield-lock-fill")},
        {QStringLiteral("icloud.fill"), QStringLiteral("cloud-fill")},
        {QStringLiteral("info.circle.fill"), QStringLiteral("info-circle-fill")},
        {QStringLiteral("internaldrive"), QStringLiteral("device-hdd")},
        {QStringLiteral("internaldrive.fill"), QStringLiteral("device-hdd-fill")},
        {QStringLiteral("lock.fill"), QStringLiteral("lock-fill")},
        {QStringLiteral("lock.shield.fill"), QStringLiteral("shield-lock-fill")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("search")},
        {QStringLiteral("magnifyingglass.circle.fill"), QStringLiteral("search")},
        {QStringLiteral("menubar.dock.rectangle"), QStringLiteral("window-dock")},
        {QStringLiteral("message.fill"), QStringLiteral("chat-fill")},
        {QStringLiteral("photo.stack.fill"), QStringLiteral("images")},
        {QStringLiteral("play.fill"), QStringLiteral("play-fill")},
        {QStringLiteral("plus"), QStringLiteral("plus-lg")},
        {QStringLiteral("scalemass"), QStringLiteral("rulers")},
        {QStringLiteral("shield.lefthalf.filled"), QStringLiteral("shield-shaded")},
        {QStringLiteral("shippingbox.fill"), QStringLiteral("box-seam-fill")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("sliders")},
        {QStringLiteral("trash"), QStringLiteral("trash3")},
        {QStringLiteral("trash.circle.fill"), QStringLiteral("trash3-fill")},
        {QStringLiteral("trash.fill"), QStringLiteral("trash3-fill")},
        {QStringLiteral("trash.slash.fill"), QStringLiteral("trash-fill")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("magic")},
        {QStringLiteral("xmark.circle"), QStringLiteral("x-circle")},
    };
    // Built on the first call; C++ makes that initialisation happen once even when threads race.
    return files;
}

QByteArray tintedSvg(const QString &symbolName, const QColor &color)
{
    // The comma expression runs the registration exactly once, the first time any SVG is loaded
    // and before any file is opened.
    static const bool registered = (registerIconResources(), true);
    Q_UNUSED(registered);
    // Files sit under icons/ in the resources, named after the table's value plus .svg.
    QFile file(QStringLiteral(":/icons/%1.svg").arg(iconFiles().value(symbolName)));
    // An unreadable file yields empty bytes, which pixmap treats as a failed render.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    // Every currentColor in the drawing becomes the colour as #rrggbb; that form carries no alpha.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    // Alpha is carried instead as an opacity attribute on the root element: a colour at alpha 0.4
    // turns "<svg " into "<svg opacity="0.4" ".
    if (color.alpha() < 255)
        svg.replace("<svg ", QByteArrayLiteral("<svg opacity=\"") + QByteArray::number(color.alphaF()) + "\" ");
    return svg;
}

} // namespace

bool SymbolIcons::contains(const QString &symbolName)
{
    // Only names listed in the table count.
    return iconFiles().contains(symbolName);
}

QPixmap SymbolIcons::pixmap(const QString &symbolName, const QColor &color, int size, qreal devicePixelRatio)
{
    // Painted lists ask for the same few symbols on every row they draw.
    const QString key = QStringLiteral("halvane-symbol/%1/%2/%3/%4")
                            .arg(symbolName, color.name(QColor::HexArgb))
                            .arg(size)
                            .arg(devicePixelRatio);
    // The key above holds every input that changes the picture (name, colour with its alpha, size
    // and ratio), so requests that differ in any of them get separate entries.
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QSvgRenderer renderer(tintedSvg(symbolName, color));
    // On failure the null pixmap is returned without being cached, so the next call tries again.
    if (!renderer.isValid())
        return {};
    // The pixmap is sized in device pixels: size 16 at ratio 2 gives 32 by 32.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    // Cleared to transparent first, since a new QPixmap's contents are undefined and the SVG
    // covers only what it draws.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    // Marking the ratio lets a painter draw the 32-pixel image into a 16-point area.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // The cache may drop entries when it is full; a dropped image is simply rendered again.
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon SymbolIcons::icon(const QString &symbolName, const QColor &color, const QColor &selectedColor)
{
    // An unknown name gives a null icon rather than an icon of empty pixmaps.
    if (!contains(symbolName))
        return {};
    QIcon icon;
    // Each size is rendered in the normal colour and, when a valid selected colour is given, again
    // for the Selected mode, so views change the tint on selected rows.
    for (int size : {16, 20, 24, 32, 48}) {
        icon.addPixmap(pixmap(symbolName, color, size));
        if (selectedColor.isValid())
            icon.addPixmap(pixmap(symbolName, selectedColor, size), QIcon::Selected);
    }
    return icon;
}

} // namespace halvane
