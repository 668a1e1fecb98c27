// Renders the program's hand-written SVG icons to PNG at build time.
//
//   kavudor_icon_render <icon.svg> <icon.png>
//       the picture at the size the SVG's width and height give
//   kavudor_icon_render --sheet <sheet.png> <icon.svg>...
//       a contact sheet: every icon at its own size and three times larger, on the
//       ribbon's dark grey and on the blue of a checked button, to judge them together

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

namespace {

const QColor darkBackground(40, 40, 43);
const QColor checkedBackground(0, 153, 255);

bool renderIcon(const QString& svgPath, QImage& image)
{
    QSvgRenderer renderer(svgPath);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty()) {
        std::fprintf(stderr, "%s: not a valid SVG with a width and a height\n", qPrintable(svgPath));
        return false;
    }
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return true;
}

int writeIcon(const QString& svgPath, const QString& pngPath)
{
    QImage image;
    if (!renderIcon(svgPath, image))
        return 1;
    if (!image.save(pngPath, "png")) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(pngPath));
        return 1;
    }
    return 0;
}

int writeSheet(const QString& sheetPath, const QStringList& svgPaths)
{
    const int cell = 190;
    const int columns = 5;
    const int rows = (svgPaths.size() + columns - 1) / columns;
    QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(darkBackground);
    QPainter painter(&sheet);
    for (int i = 0; i < svgPaths.size(); ++i) {
        QImage icon;
        if (!renderIcon(svgPaths[i], icon))
            return 1;
        const QPoint origin((i % columns) * cell, (i / columns) * cell);
        painter.fillRect(QRect(origin + QPoint(8, 8), QSize(icon.width() + 8, icon.height() + 8)),
                         checkedBackground);
        painter.drawImage(origin + QPoint(12, 12), icon);
        painter.drawImage(origin + QPoint(icon.width() + 28, 12), icon);
        const QImage large = icon.scaled(icon.size() * 3, Qt::KeepAspectRatio, Qt::FastTransformation);
        painter.drawImage(QRect(origin + QPoint(12, 76), large.size().boundedTo(QSize(cell - 16, 96))), large);
        painter.setPen(QColor(220, 220, 220));
        painter.drawText(QRect(origin.x() + 4, origin.y() + cell - 18, cell - 8, 16), Qt::AlignLeft,
                         QFileInfo(svgPaths[i]).completeBaseName());
    }
    return sheet.save(sheetPath, "png") ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Build machines have no display; the offscreen platform is enough to paint.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 3 && args[0] == QLatin1String("--sheet"))
        return writeSheet(args[1], args.mid(2));
    if (args.size() == 2)
        return writeIcon(args[0], args[1]);
    std::fprintf(stderr, "usage: kavudor_icon_render <icon.svg> <icon.png>\n"
                         "       kavudor_icon_render --sheet <sheet.png> <icon.svg>...\n");
    return 2;
}
