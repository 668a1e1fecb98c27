#include "symbols/DxfSymbol.h"

#include "model/AppFiles.h"
#include "symbols/DfxDataClass.h"
#include "symbols/DxfInputCheck.h"

#include "model/AppLog.h"

#include <dl_dxf.h>

#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <exception>
#include <istream>
#include <streambuf>

namespace {

// The bytes in place as a stream, rewound by dxflib before it reads.
class ByteStreamBuffer : public std::streambuf
{
public:
    explicit ByteStreamBuffer(const QByteArray& bytes)
    {
        // The get area is only read, never written.
        char* begin = const_cast<char*>(bytes.constData());
        setg(begin, begin, begin + bytes.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override
    {
        const char* base = from == std::ios_base::beg ? eback() : from == std::ios_base::cur ? gptr() : egptr();
        const off_type target = off_type(base - eback()) + offset;
        if (target < 0 || target > off_type(egptr() - eback()))
            return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }
};

// The file is read once, by the program's reading rule; dxflib reads those very bytes.
// dxflib allocates whatever count a file declares, reads on for ever past a line longer
// than its buffer, and reads a file cut short as if it were whole: all of those are
// refused first, and whatever still throws ends the read as a failure.
bool readDxfFile(const QString& path, DfxDataClass& data)
{
    const QByteArray text = readFile(path);
    if (!DxfInputCheck::checkText(text))
        return false;
    ByteStreamBuffer buffer(text);
    std::istream stream(&buffer);
    try {
        DL_Dxf reader;
        if (!reader.in(stream, &data))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    data.settleVertexCounts();
    return true;
}

} // namespace

DxfSymbol::DxfSymbol(const QString& dxfPath)
    : m_data(new DfxDataClass(DfxDataClass::KeepAllVertices))
{
    if (readDxfFile(dxfPath, *m_data))
        return;
    delete m_data;
    m_data = new DfxDataClass(DfxDataClass::KeepAllVertices);
    m_readFailed = true;
    const QByteArray message = QFile::encodeName(dxfPath) + " could not be opened.";
    std::fputs((message + '\n').constData(), stdout);
    std::fflush(stdout);
    appLog("%s", message.constData());
}

DxfSymbol::~DxfSymbol()
{
    delete m_data;
}

const BoundingBox2D& DxfSymbol::boundingBox() const
{
    return m_data->bounds;
}

QString DxfSymbol::blockName() const
{
    static const QRegularExpression extension(QStringLiteral("\\.dxf"), QRegularExpression::CaseInsensitiveOption);
    QString name = m_url;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    name.replace(extension, QStringLiteral("_"));
    return name;
}

void DxfSymbol::toLocal(double& x, double& y) const
{
    x -= double(m_data->bounds.min.x);
    y -= double(m_data->bounds.min.y);
}
