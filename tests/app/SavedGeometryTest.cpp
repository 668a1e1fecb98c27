/*
 * Checks SavedGeometry's reading and rewriting of the byte blobs QWidget::saveGeometry produces.
 * savedBy yields genuine bytes for a frameless window, read extracts a normal rectangle and a
 * maximised flag, and withNormal rewrites a blob with a given normal rectangle and flag while
 * keeping it restorable by Qt. Hand-written older-format bytes and malformed input cover the other
 * paths: read then gives no value and withNormal returns its input unchanged.
 */
#include "app/SavedGeometry.h"

#include <QDataStream>
#include <QIODevice>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The bytes Qt wrote for a plain window at that rectangle.
QByteArray savedBy(const QRect& geometry)
{
    QWidget window;
    // Frameless, so no window decoration is added around the rectangle that is set.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(geometry);
    return window.saveGeometry();
}

TEST(SavedGeometryTest, ReadsTheRectangleQtSaved)
{
    const std::optional<SavedGeometry> read = SavedGeometry::read(savedBy({40, 30, 700, 500}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->normal, QRect(40, 30, 700, 500));
    EXPECT_FALSE(read->maximised);
}

TEST(SavedGeometryTest, TheOwnMaximiseKeepsTheNormalRectangleAndItsMark)
{
    // What the window saves while maximised: the maximised rectangle is its geometry.
    const QByteArray maximised = savedBy({0, 0, 800, 600});
    // The blob's own geometry is 0, 0, 800, 600, yet read must report 100, 50, 640, 480 as the
    // normal rectangle, marked maximised.
    const QByteArray kept = SavedGeometry::withNormal(maximised, {100, 50, 640, 480}, true);
    const std::optional<SavedGeometry> read = SavedGeometry::read(kept);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->normal, QRect(100, 50, 640, 480));
    EXPECT_TRUE(read->maximised);

    QWidget other;
    other.setWindowFlag(Qt::FramelessWindowHint);
    // restoreGeometry accepting the rewritten bytes shows they still parse as Qt's format.
    EXPECT_TRUE(other.restoreGeometry(kept)) << "still Qt's own format";

    const std::optional<SavedGeometry> normalAgain =
        SavedGeometry::read(SavedGeometry::withNormal(kept, {10, 20, 500, 400}, false));
    ASSERT_TRUE(normalAgain);
    EXPECT_EQ(normalAgain->normal, QRect(10, 20, 500, 400));
    EXPECT_FALSE(normalAgain->maximised);
}

// A layout file written by an older Qt has no window rectangle of its own after the
// normal one.
TEST(SavedGeometryTest, AnOlderFormatGivesItsNormalRectangle)
{
    QByteArray older;
    QDataStream stream(&older, QIODevice::WriteOnly);
    // A hand-written version 2.0 blob: two rectangles, the second being the one read returns as
    // normal, with no third rectangle after them.
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(2) << quint16(0) << QRect(0, 0, 700, 520) << QRect(5, 25, 690, 490)
           << qint32(0) << quint8(0) << quint8(0) << qint32(1280);
    const std::optional<SavedGeometry> read = SavedGeometry::read(older);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->normal, QRect(5, 25, 690, 490));
}

TEST(SavedGeometryTest, BytesThatAreNoGeometryAreRefusedAndLeftAlone)
{
    const QByteArray whole = savedBy({40, 30, 700, 500});
    // An empty array, text that is no layout, a blob cut to 20 bytes, and a blob missing its first
    // four bytes.
    const QByteArray rows[] = {QByteArray(), QByteArray("not a layout"), whole.left(20), whole.mid(4)};
    for (const QByteArray& bytes : rows) {
        EXPECT_FALSE(SavedGeometry::read(bytes)) << bytes.toHex().toStdString();
        // Bytes that cannot be read come back from withNormal exactly as given.
        EXPECT_EQ(SavedGeometry::withNormal(bytes, {1, 2, 300, 400}, true), bytes);
    }
}

} // namespace
