/*
 * Feeds fuzz bytes to the DXF symbol reader through an in-memory file, writes the symbol out as
 * XML, parses that text back and paints the reread symbol, so parsing, the XML round trip and
 * preview drawing all see each input.
 */
#include "DxfSymbolFuzzEntry.h"

#include "FuzzSupport.h"

#include "symbols/DxfSymbol.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <rapidxml/rapidxml_print.hpp>

#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>

namespace {

void paintIcon(const DxfSymbol& symbol)
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    symbol.renderPreview(&painter, 96, 6, 1.0f);
}

} // namespace

void fuzzDxfSymbolReader(const std::uint8_t* data, std::size_t size)
{
    const int fd = fuzzMemoryFile("dxf", data, size);
    DxfSymbol symbol(QStringLiteral("/proc/self/fd/%1").arg(fd));
    close(fd);

    XmlDocument document;
    document.append_node(symbol.toXml(&document));
    std::string text;
    rapidxml::print(std::back_inserter(text), document, rapidxml::print_no_indenting);
    XmlDocument reread;
    // rapidxml parses in place and its nodes point into text, so text must live as long as reread.
    reread.parse<0>(text.data());
    DxfSymbol copy(reread.first_node("DxfSymbol"));
    paintIcon(copy);
}
