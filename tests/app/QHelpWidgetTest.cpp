/*
 * Tests the help window. It reads the .htm articles of the help folder under the application
 * directory, orders them by the number before the underscore in each name and shows one at a time
 * with previous and next. The .png pictures of that folder are loaded as resources of the shown
 * document. SetUp points the application directory at a fresh temporary folder and TearDown clears
 * it. The tests also cover reloading while an article is shown, empty or missing folders, pipes in
 * place of pictures and the fixed texts of the form.
 */
#include "app/QHelpWidget.h"

#include "model/AppFiles.h"
#include "support/PipeUnblocker.h"
#include "support/QtMessageGuard.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class QHelpWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before any QHelpWidget is built, since a new widget already lists the articles
        // and shows the first one.
        setAppDirForTest(temp.path());
        QDir(temp.path()).mkdir(QStringLiteral("help"));
    }

    // Clears the redirect so that no later test reads from this temporary folder, which goes away
    // with temp.
    void TearDown() override { setAppDirForTest(QString()); }

    QString helpFile(const QString& name) const { return temp.filePath(QStringLiteral("help/") + name); }

    // Each article's text is its own file name, so the page shown names its file.
    void writeArticle(const QString& name)
    {
        ASSERT_TRUE(writeFile(QStringLiteral("<p>%1</p>").arg(name).toUtf8(), helpFile(name)));
    }

    // A 4 by 3 picture; its size tells a loaded picture apart from the one shown for a missing
    // name.
    void writeImage(const QString& name)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(helpFile(name), "png"));
    }

    // Paths are given from the application directory, as in /help/1_a.htm.
    static QStringList paths(const QHelpWidget& help)
    {
        QStringList list;
        for (const QHelpWidget::Article& article : help.articleList())
            list << article.path;
        return list;
    }

    static QString shownText(const QHelpWidget& help) { return help.ui.textEdit->document()->toPlainText(); }

    static QImage shownImage(const QHelpWidget& help, const QString& name)
    {
        // Looks the name up as an image resource of the document on show, which is what an img tag
        // of the article would draw.
        return help.shownDocument()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    }

    // What an article shows for a picture the window does not hold.
    static QImage missingPicture(const QHelpWidget& help) { return shownImage(help, QStringLiteral("none.png")); }

    QTemporaryDir temp;
};

TEST_F(QHelpWidgetTest, ArticlesComeInOrderOfTheirNumberNotOfTheirName)
{
    for (const char* name : {"2_b.htm", "10_a.htm", "1.5_c.htm", "intro.htm", "1_start.htm", "x_y.htm"})
        writeArticle(QLatin1String(name));
    QHelpWidget help;
    // intro.htm has no "_" and x_y.htm no number before it: both count 0.
    EXPECT_EQ(paths(help), (QStringList{"/help/intro.htm", "/help/x_y.htm", "/help/1_start.htm", "/help/1.5_c.htm",
                                        "/help/2_b.htm", "/help/10_a.htm"}));
    std::vector<float> numbers;
    for (const QHelpWidget::Article& article : help.articleList())
        numbers.push_back(article.number);
    // 1.5_c.htm falls between 1 and 2, and 10 comes after 2, because the numbers are compared as
    // numbers and not as text.
    EXPECT_EQ(numbers, (std::vector<float>{0.0f, 0.0f, 1.0f, 1.5f, 2.0f, 10.0f}));
    EXPECT_EQ(shownText(help), "intro.htm") << "the first article is shown at once";
}

TEST_F(QHelpWidgetTest, OnlyHtmFilesDirectlyInTheHelpFolderAreArticles)
{
    // Only 1_a.htm counts. Upper-case suffixes, .html, other suffixes, names starting with a dot,
    // backup names, a folder named like an article, files in a sub folder and files beside the
    // help folder are all left out.
    writeArticle("1_a.htm");
    for (const char* name : {"3_x.HTM", "3_x.html", "4_notes.txt", ".5_hidden.htm", "help.htm~"})
        writeArticle(QLatin1String(name));
    QDir(temp.path()).mkpath(QStringLiteral("help/6_folder.htm"));
    QDir(temp.path()).mkpath(QStringLiteral("help/sub"));
    writeArticle("sub/0_nested.htm");
    ASSERT_TRUE(writeFile("<p>beside</p>", temp.filePath("0_beside.htm")));

    QHelpWidget help;
    EXPECT_EQ(paths(help), QStringList{"/help/1_a.htm"});
}

TEST_F(QHelpWidgetTest, PngImagesOfTheFolderAreResourcesByBareName)
{
    ASSERT_TRUE(writeFile("<p>see</p><img src=\"pic.png\">", helpFile("1_a.htm")));
    writeArticle("2_b.htm");
    writeImage("pic.png");
    writeImage("photo.PNG");
    QHelpWidget help;
    // pic.png is matched by its bare name. photo.PNG is not loaded, so it resolves to the same
    // picture as any missing name.
    EXPECT_EQ(shownImage(help, "pic.png").size(), QSize(4, 3));
    EXPECT_EQ(shownImage(help, "photo.PNG"), missingPicture(help)) << "the suffix is case-sensitive";

    // Moving to another article and back keeps the resources, and the text edit shows the very
    // document the widget reports.
    help.showNext();
    help.showPrev();
    EXPECT_EQ(shownImage(help, "pic.png").size(), QSize(4, 3)) << "showing articles keeps the images";
    EXPECT_EQ(help.ui.textEdit->document(), help.shownDocument());
}

// A pipe in place of a picture, among the help files or named by an article, is never
// waited on: Help opens at once, and the real pictures still show.
TEST_F(QHelpWidgetTest, APipeInPlaceOfAPictureIsNotWaitedOn)
{
    const QString pipe = helpFile("pipe.png");
    const QString elsewhere = temp.filePath("elsewhere.png");
    for (const QString& path : {pipe, elsewhere})
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // A symbolic link in the help folder that leads to the in-folder pipe.
    ASSERT_TRUE(QFile::link(pipe, helpFile("link.png")));
    const QString html = QStringLiteral("<img src=\"pic.png\"><img src=\"link.png\"><img src=\"%1\">").arg(elsewhere);
    ASSERT_TRUE(writeFile(html.toUtf8(), helpFile("1_a.htm")));
    writeImage("pic.png");
    PipeUnblocker helpPipe(pipe);
    PipeUnblocker otherPipe(elsewhere);
    // Collects the Qt messages issued while it lives; exactly one is expected, naming the link and
    // mentioning a pipe.
    ExpectedQtMessages refusals;
    QHelpWidget help;
    const QImage missing = missingPicture(help);
    EXPECT_FALSE(missing.isNull()) << "Qt opens the path of a picture that comes out empty";
    EXPECT_EQ(shownImage(help, "pic.png").size(), QSize(4, 3));
    EXPECT_EQ(shownImage(help, "link.png"), missing);
    EXPECT_EQ(shownImage(help, elsewhere), missing) << "only the help folder's pictures are read";
    EXPECT_FALSE(helpPipe.fired()) << "a picture was read from the pipe";
    EXPECT_FALSE(otherPipe.fired()) << "the article's own path was read";
    ASSERT_EQ(refusals.messages().size(), 1) << qPrintable(refusals.messages().join(u'\n'));
    EXPECT_TRUE(refusals.messages().front().contains(helpFile("link.png"))) << qPrintable(refusals.messages().front());
    EXPECT_TRUE(refusals.messages().front().contains(QLatin1String("pipe"))) << qPrintable(refusals.messages().front());
}

TEST_F(QHelpWidgetTest, PreviousAndNextStopAtTheEnds)
{
    for (const char* name : {"1_a.htm", "2_b.htm", "3_c.htm"})
        writeArticle(QLatin1String(name));
    QHelpWidget help;
    help.show();
    auto click = [](QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); };

    // Previous on the first article stays at index 0.
    click(help.ui._btnPrevDoc);
    EXPECT_EQ(help.current(), 0);
    EXPECT_EQ(shownText(help), "1_a.htm");
    click(help.ui._btnNextDoc);
    click(help.ui._btnNextDoc);
    EXPECT_EQ(shownText(help), "3_c.htm");
    // Next on the last article keeps index 2 and the same page.
    click(help.ui._btnNextDoc);
    EXPECT_EQ(help.current(), 2) << "next on the last article does nothing";
    EXPECT_EQ(shownText(help), "3_c.htm");
    click(help.ui._btnPrevDoc);
    EXPECT_EQ(shownText(help), "2_b.htm");
}

TEST_F(QHelpWidgetTest, AReloadShowsTheSamePositionOfTheNewList)
{
    for (const char* name : {"1_a.htm", "2_b.htm", "3_c.htm", "4_d.htm"})
        writeArticle(QLatin1String(name));
    QHelpWidget help;
    help.showNext();
    help.showNext();
    ASSERT_EQ(shownText(help), "3_c.htm");

    // The new 0.5_new.htm sorts first, so index 2 now holds 2_b.htm: a reload keeps the index, not
    // the article.
    writeArticle("0.5_new.htm");
    help.loadArticles();
    EXPECT_EQ(help.current(), 2);
    EXPECT_EQ(shownText(help), "2_b.htm");
}

TEST_F(QHelpWidgetTest, AReloadWithFewerArticlesShowsTheLastOne)
{
    for (const char* name : {"1_a.htm", "2_b.htm", "3_c.htm", "4_d.htm"})
        writeArticle(QLatin1String(name));
    QHelpWidget help;
    for (int i = 0; i < 3; ++i)
        help.showNext();
    ASSERT_EQ(shownText(help), "4_d.htm");

    // With two articles left, index 3 is out of range and the last index, 1, is shown instead;
    // next then stays on it.
    QFile::remove(helpFile("3_c.htm"));
    QFile::remove(helpFile("4_d.htm"));
    help.loadArticles();
    EXPECT_EQ(help.current(), 1);
    EXPECT_EQ(shownText(help), "2_b.htm");
    help.showNext();
    EXPECT_EQ(shownText(help), "2_b.htm");
    help.showPrev();
    EXPECT_EQ(shownText(help), "1_a.htm");
}

TEST_F(QHelpWidgetTest, AnEmptyOrMissingFolderShowsAnEmptyPage)
{
    struct Case
    {
        bool folderExists;
        const char* why;
    };
    // The cases share one fixture: the first leaves the folder empty and the second removes it. On
    // an empty list previous and next stay at index 0.
    for (const Case& c : {Case{true, "empty folder"}, Case{false, "no folder"}}) {
        if (!c.folderExists)
            QDir(temp.path()).rmdir(QStringLiteral("help"));
        QHelpWidget help;
        EXPECT_TRUE(help.articleList().empty()) << c.why;
        EXPECT_EQ(shownText(help), "") << c.why;
        help.showNext();
        help.showPrev();
        EXPECT_EQ(help.current(), 0) << c.why;
    }
}

TEST_F(QHelpWidgetTest, AReloadIntoAnEmptyFolderAndBackAgain)
{
    for (const char* name : {"1_a.htm", "2_b.htm"})
        writeArticle(QLatin1String(name));
    QHelpWidget help;
    help.showNext();
    // After emptying the folder, the reload shows an empty page at index 0; once an article is
    // back, a reload shows it.
    QFile::remove(helpFile("1_a.htm"));
    QFile::remove(helpFile("2_b.htm"));
    help.loadArticles();
    EXPECT_EQ(help.current(), 0);
    EXPECT_EQ(shownText(help), "");
    help.showNext();
    EXPECT_EQ(help.current(), 0);

    writeArticle("7_back.htm");
    help.loadArticles();
    EXPECT_EQ(shownText(help), "7_back.htm");
}

TEST_F(QHelpWidgetTest, AReloadLetsTheFormerDocumentAndItsImagesGo)
{
    writeArticle("1_a.htm");
    writeImage("pic.png");
    QHelpWidget help;
    // Each reload replaces the shown document. A null QPointer proves the former one was deleted,
    // and after five reloads only one QTextDocument remains as a direct child.
    for (int i = 0; i < 5; ++i) {
        QPointer<QTextDocument> former = help.shownDocument();
        help.loadArticles();
        EXPECT_TRUE(former.isNull());
    }
    EXPECT_EQ(help.findChildren<QTextDocument*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(help.ui.textEdit->document(), help.shownDocument());
}

TEST_F(QHelpWidgetTest, FormShowsTheVersionAndReadOnlyText)
{
    QHelpWidget help;
    EXPECT_EQ(help.ui._lbVerInfo->text(), "Pelmo 1.0.2");
    EXPECT_TRUE(help.ui.textEdit->isReadOnly());
    EXPECT_EQ(help.ui._btnPrevDoc->text(), "<<上一篇");
    EXPECT_EQ(help.ui._btnNextDoc->text(), "下一篇>>");
    // The form opens at a fixed 555 by 479 size, with read-only text.
    EXPECT_EQ(help.size(), QSize(555, 479));
}

} // namespace
