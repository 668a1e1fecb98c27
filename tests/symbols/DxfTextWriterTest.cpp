/*
 * Checks DxfTextWriter, which collects text in memory and is used through the DL_WriterA
 * interface, against dxflib's own file writer. Each Writes callback runs once on a DL_WriterA
 * writing to a temporary file and once on DxfTextWriter. The two texts must match byte for byte
 * under both AC1015 and AC1009_MIN. The cases sweep reals (including signed zero, values that
 * round to zero, huge values and non-finite values), then integers, hex values and booleans across
 * many group codes, and strings.
 */
#include "symbols/DxfTextWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>

namespace {

using Writes = std::function<void(DL_WriterA&)>;

// A file that cannot be opened reads as empty text, which expectSameText then reports as a
// failure.
std::string fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// What dxflib's own file writer makes of the same calls.
std::string dxflibText(DL_Codes::version version, const Writes& write)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("dxflib.dxf");
    {
        DL_WriterA file(QFile::encodeName(path).constData(), version);
        write(file);
        file.close();
    }
    return fileText(path);
}

std::string ourText(DL_Codes::version version, const Writes& write)
{
    DxfTextWriter writer(version);
    write(writer);
    return writer.text();
}

void expectSameText(const Writes& write, const std::string& what)
{
    // Each case runs under two versions, so any version-dependent output has to match as well.
    for (DL_Codes::version version : {DL_Codes::AC1015, DL_Codes::AC1009_MIN}) {
        const std::string expected = dxflibText(version, write);
        // Without this check, a reference file that failed to write would be compared as empty
        // text.
        ASSERT_FALSE(expected.empty()) << what;
        EXPECT_EQ(ourText(version, write), expected) << what << " (version " << int(version) << ")";
    }
}

TEST(DxfTextWriterTest, NumbersAreWrittenAsDxflibWritesThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double reals[] = {
        0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 2.5, 90.0, -180.0, 4000.0,
        1.0 / 3.0, -2.0 / 3.0,
        double(1234.5678f), double(0.05f) * 1000.0, // float plan values widened, as the export writes them
        1e-5, 0.00012345678901234567,
        1e-17, -1e-20, // round to zero, keeping the sign
        1.5e-16, 0.99999999999999989, 0.999999999999999999, 9.99999999999999995, 0.0000005, 1.2345675, -0.9999995,
        123456789.123456789, 1e15 + 0.3, 9007199254740993.0, 1e22, -1e100, 1e200, // huge, integral
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
        0.30000000000000004, 100.0, 1e16, 10.5,
        inf, -inf, nan, -nan,
    };
    // std::to_string prints six decimals, so several of the tiny values get the same label in a
    // failure message.
    for (double value : reals)
        expectSameText([value](DL_WriterA& w) { w.dxfReal(10, value); }, "real " + std::to_string(value));
}

TEST(DxfTextWriterTest, IntegersHandlesTextsAndGroupCodesAsDxflib)
{
    // Group codes below 10 and below 100 are padded to three columns.
    for (int code : {0, 5, 9, 10, 62, 99, 100, 370, 999, 1071, -1}) {
        // INT_MAX and INT_MIN test the ends of the int range for both the decimal and the hex
        // form.
        for (int value : {0, 1, -1, 48, 256, 0x30, 0xFFFF, INT_MAX, INT_MIN}) {
            expectSameText([=](DL_WriterA& w) { w.dxfInt(code, value); }, "int " + std::to_string(value));
            expectSameText([=](DL_WriterA& w) { w.dxfHex(code, value); }, "hex " + std::to_string(value));
        }
        expectSameText([=](DL_WriterA& w) { w.dxfBool(code, true); }, "bool");
    }
    // The texts cover empty input, UTF-8 bytes beyond ASCII, and leading, trailing and doubled
    // spaces. Each is written through both the const char* and the std::string overload.
    for (const char* text : {"", "SECTION", "embed:{1}_沙发.dxf", " two  spaces "}) {
        expectSameText([=](DL_WriterA& w) { w.dxfString(8, text); }, std::string("text ") + text);
        expectSameText([=](DL_WriterA& w) { w.dxfString(1000, std::string(text)); }, std::string("string ") + text);
    }
}

} // namespace
