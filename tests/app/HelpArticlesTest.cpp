#include "app/QHelpWidget.h"

#include "model/AppFiles.h"
#include "support/TestProgramFolder.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The help folder the build put beside the program, read by the real help window.
class HelpArticlesTest : public ::testing::Test
{
protected:
    void SetUp() override { setAppDirForTest(TestProgramFolder::ofThisProcess().path()); }
    void TearDown() override { setAppDirForTest(QString()); }

    static QStringList imagesOf(const QString& html)
    {
        static const QRegularExpression img(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
        QStringList names;
        for (const QRegularExpressionMatch& match : img.globalMatch(html))
            names << match.captured(1);
        return names;
    }
};

TEST_F(HelpArticlesTest, TheShippedArticlesComeInReadingOrder)
{
    QHelpWidget help;
    QStringList paths;
    for (const QHelpWidget::Article& article : help.articleList())
        paths << article.path;
    EXPECT_EQ(paths, (QStringList{"/help/1_start.htm", "/help/2_walls.htm", "/help/3_doors_windows.htm",
                                  "/help/4_furniture.htm", "/help/5_pillars_texts.htm", "/help/6_select_edit.htm",
                                  "/help/7_properties.htm", "/help/8_files.htm", "/help/9_undo_keys.htm"}));
}

TEST_F(HelpArticlesTest, EveryArticleShowsTextAndEveryPictureItNames)
{
    QHelpWidget help;
    const QTextDocument* shown = help.shownDocument();
    // What an article shows for a picture the window does not hold.
    const QImage missing = shown->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("none.png"))).value<QImage>();
    int pictures = 0;
    for (const QHelpWidget::Article& article : help.articleList()) {
        const QString html = QString::fromUtf8(readFile(appPath(article.path)));
        ASSERT_FALSE(html.isEmpty()) << qPrintable(article.path);
        EXPECT_TRUE(html.contains(QLatin1String("charset=utf-8"))) << qPrintable(article.path);
        help.showArticle(article.path);
        EXPECT_FALSE(shown->toPlainText().trimmed().isEmpty()) << qPrintable(article.path);
        for (const QString& name : imagesOf(html)) {
            ++pictures;
            EXPECT_TRUE(QFileInfo::exists(appPath(QStringLiteral("/help/") + name)))
                << qPrintable(article.path) << " names " << qPrintable(name);
            const QImage image = shown->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
            EXPECT_NE(image, missing) << qPrintable(name) << " is not an image the window holds";
            // Wider pictures would make the help window scroll sideways.
            EXPECT_LE(image.width(), 520) << qPrintable(name);
        }
    }
    EXPECT_GE(pictures, 1) << "the articles show the program";
}

// What the articles tell about the program must be what it does; each row is pinned by
// the program's own tests of that behaviour.
TEST_F(HelpArticlesTest, TheArticlesSayWhatTheProgramDoes)
{
    const struct
    {
        const char* article;
        const char* says;
        const char* mustNotSay;
    } statements[] = {
        // Re-stacking works within a drawing layer, and texts share the furniture's.
        {"/help/6_select_edit.htm", "家具物件和文本在同一层", "同类对象"},
        {"/help/6_select_edit.htm", "置顶的文本会盖住家具", "同类对象的最上层"},
    };
    for (const auto& statement : statements) {
        const QString html = QString::fromUtf8(readFile(appPath(statement.article)));
        ASSERT_FALSE(html.isEmpty()) << statement.article;
        EXPECT_TRUE(html.contains(QString::fromUtf8(statement.says))) << statement.article << " should say " << statement.says;
        EXPECT_FALSE(html.contains(QString::fromUtf8(statement.mustNotSay)))
            << statement.article << " says " << statement.mustNotSay;
    }
}

} // namespace
