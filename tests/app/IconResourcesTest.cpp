/*
 * Checks that every icon the windows name loads from the compiled-in resources at its listed
 * square size, with an alpha channel and drawn pixels. It also checks that two tool pictures load
 * from the icon folder in the build tree. SCOPED_TRACE names the row, so a failing icon is
 * identified.
 */
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

struct IconRow
{
    const char* name;
    // The image must be exactly size × size pixels.
    int size; // drawn for the size it is shown at
};

// Every icon the windows name under ":/icon/Resources/", misspelt names included.
const IconRow compiledIn[] = {
    {"build_wall.png", 40},    {"buill_door.png", 40},    {"buill_window.png", 40},  {"build_object.png", 40},
    {"select_object.png", 40}, {"add_pillar.png", 40},    {"delete_object.png", 40}, {"exp_cad.png", 40},
    {"help.png", 40},          {"zoom_in.png", 24},       {"zoom_out.png", 24},      {"editraise.png", 24},
    {"editlower.png", 24},     {"text.png", 24},          {"imp.png", 24},           {"delete_small.png", 24},
    {"find_ref.png", 24},      {"close_app.png", 16},     {"maxim_win.png", 16},     {"normal_win.png", 16},
    {"minim_win.png", 16},     {"business_icon32.png", 32}, {"app_icon.png", 58},
};

// Opaque pixels prove the picture was drawn, not just allocated.
bool hasDrawnPixels(const QImage& image)
{
    // Stops at the first pixel with alpha above 200. An image that is fully transparent, or empty,
    // gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200)
                return true;
    return false;
}

TEST(IconResourcesTest, EveryNamedIconIsCompiledInAtItsSize)
{
    for (const IconRow& row : compiledIn) {
        SCOPED_TRACE(row.name);
        const QImage image(QString(":/icon/Resources/") + row.name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(row.size, row.size));
        EXPECT_TRUE(image.hasAlphaChannel()) << "icons lie on the ribbon's own background";
        EXPECT_TRUE(hasDrawnPixels(image));
    }
}

TEST(IconResourcesTest, RotateToolPicturesLieInTheIconFolderBesideTheProgram)
{
    for (const char* name : {"rotate.png", "properties.png"}) {
        SCOPED_TRACE(name);
        // The path is built from the build directory macro, so these files are read from disk, not
        // from the resources.
        const QImage image(QString(KAVUDOR_BINARY_DIR "/app/icon/") + name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(24, 24));
        EXPECT_TRUE(hasDrawnPixels(image));
    }
}

} // namespace
