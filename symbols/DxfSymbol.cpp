#include "symbols/DxfSymbol.h"

#include "model/AppFiles.h"
#include "symbols/DfxDataClass.h"
#include "symbols/DxfInputCheck.h"

#include "model/AppLog.h"

#include <dl_dxf.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// dxflib hangs on anything but a regular file, allocates whatever count a file
// declares, and reads a file cut short as if it were whole; all of those are refused
// here, and whatever still throws ends the read as a failure.
bool readDxfFile(const QString& path, DfxDataClass& data)
{
    QFile file(path);
    if (!openFileForReading(file) || !DxfInputCheck::checkDevice(file))
        return false;
    file.close();
    try {
        DL_Dxf reader;
        if (!reader.in(QFile::encodeName(path).toStdString(), &data))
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
