/*
 * Tests RecentFile's list of recently opened paths against a temporary application folder. SetUp
 * creates an appState subfolder and points setAppDirForTest at the temporary path, and TearDown
 * resets it with an empty path, so each test starts without a stored list and storedList reads the
 * file that addFile writes. The tests cover ordering and case of added paths, the limit of fifty
 * and reloading, the menu section fillMenu appends after a marker separator, refilling from inside
 * the open callback, and literal display of paths holding ampersands.
 */
#include "model/AppFiles.h"
#include "app/RecentFile.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecentFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test before any list is written if the state folder cannot be made.
        ASSERT_TRUE(QDir(temp.path()).mkdir("appState"));
        setAppDirForTest(temp.path());
    }

    void TearDown() override { setAppDirForTest(QString()); }

    // The expected bytes in the first test show CRLF between paths and no line ending after the
    // last one.
    QByteArray storedList() const { return readFile(temp.filePath("appState/recent.txt")); }

    // Separators become "--" so one string list compares both the item order and where the marker
    // sits.
    static QStringList texts(const QMenu& menu)
    {
        QStringList result;
        for (const QAction* action : menu.actions())
            result << (action->isSeparator() ? QStringLiteral("--") : action->text());
        return result;
    }

    // What the menu draws for an entry's text: "&&" as "&", a lone "&" marks a mnemonic.
    static QString drawnText(const QString& text)
    {
        QString drawn;
        for (int i = 0; i < text.size(); ++i) {
            // An "&" consumes the next character: "a&&b" draws as "a&b", "R&D" draws as "RD", and
            // a trailing lone "&" is dropped.
            if (text[i] == QLatin1Char('&') && ++i == text.size())
                break;
            drawn += text[i];
        }
        return drawn;
    }

    QTemporaryDir temp;
    RecentFile recent;
};

TEST_F(RecentFileTest, AddingMovesAPathToTheNewestEndKeepingItsCase)
{
    recent.addFile("/plans/Haus.hom");
    recent.addFile("/plans/flat.hom");
    // Adding an existing path moves it to the newest end instead of duplicating it.
    recent.addFile("/plans/Haus.hom");
    recent.addFile("/plans/haus.hom"); // another file on a case-sensitive system
    EXPECT_EQ(recent.files, (QStringList{"/plans/flat.hom", "/plans/Haus.hom", "/plans/haus.hom"}));
    // The stored file keeps the same oldest-first order as the list.
    EXPECT_EQ(storedList(), "/plans/flat.hom\r\n/plans/Haus.hom\r\n/plans/haus.hom");
}

TEST_F(RecentFileTest, TheListKeepsTheFiftyNewestAndSurvivesARestart)
{
    // Fifty-one additions against a limit of fifty drop the oldest, "Plan 1".
    for (int i = 1; i <= 51; ++i)
        recent.addFile(QString("/plans/Plan %1.hom").arg(i));
    ASSERT_EQ(recent.files.size(), 50);
    EXPECT_EQ(recent.files.first(), "/plans/Plan 2.hom");
    EXPECT_EQ(recent.files.last(), "/plans/Plan 51.hom");

    // A fresh object reads the same stored file because the test's app folder is still in effect.
    RecentFile restarted;
    restarted.load();
    EXPECT_EQ(restarted.files, recent.files);
}

TEST_F(RecentFileTest, LoadingWithoutAListLeavesItEmpty)
{
    recent.load();
    EXPECT_TRUE(recent.files.isEmpty());
}

TEST_F(RecentFileTest, TheMenuEndsWithTheTenNewestAfterOneMarker)
{
    QMenu menu;
    menu.addAction("新建");
    // With no entries the section is a separator followed by a disabled "(Empty)" item.
    recent.fillMenu(&menu);
    EXPECT_EQ(texts(menu), (QStringList{"新建", "--", "(Empty)"}));
    EXPECT_FALSE(menu.actions().last()->isEnabled());

    for (int i = 1; i <= 51; ++i)
        recent.addFile(QString("/plans/%1.hom").arg(i));
    // Refilling replaces the previous section; the menu lists newest first, 51 down to 42, ten
    // entries in all.
    recent.fillMenu(&menu);
    QStringList expected{"新建", "--"};
    for (int i = 51; i > 41; --i)
        expected << QString("/plans/%1.hom").arg(i);
    EXPECT_EQ(texts(menu), expected) << "the former entries and \"(Empty)\" are replaced";
    // The separator carries RecentFile::menuMarker as its data.
    EXPECT_EQ(menu.actions()[1]->data().toInt(), RecentFile::menuMarker);
}

TEST_F(RecentFileTest, ChoosingAnEntryOpensItsPath)
{
    QStringList opened;
    recent.openCallback = [&](const QString& path) {
        opened << path;
        // Opening adds the path and refills the menu while its entry is still triggering.
        recent.addFile(path);
    };
    QMenu menu;
    recent.addFile("/plans/a.hom");
    recent.addFile("/plans/b.hom");
    // Wraps the first callback so a trigger also refills the menu, replacing the very action that
    // is still being triggered.
    recent.openCallback = [&, callback = recent.openCallback](const QString& path) {
        callback(path);
        recent.fillMenu(&menu);
    };
    recent.fillMenu(&menu);
    // The last action is the oldest entry, "/plans/a.hom", because the menu lists newest first.
    menu.actions().last()->trigger();
    EXPECT_EQ(opened, QStringList{"/plans/a.hom"});
    // Opening made a.hom the newest entry, and the menu had no actions of its own, so it starts
    // with the separator.
    EXPECT_EQ(texts(menu), (QStringList{"--", "/plans/a.hom", "/plans/b.hom"}));
}

TEST_F(RecentFileTest, TheMenuShowsPathsLiterally)
{
    const QStringList paths{
        "/plans/Tom&Jerry.hom",
        "/plans/&&/a&&b.hom", // already doubled on disk
        "/plans/R&D/&.hom",
        "/plans/trailing&",
    };
    for (const QString& path : paths)
        recent.addFile(path);
    QStringList opened;
    recent.openCallback = [&](const QString& path) { opened << path; };
    QMenu menu;
    recent.fillMenu(&menu);

    const QList<QAction*> entries = menu.actions().mid(1);
    ASSERT_EQ(entries.size(), paths.size());
    for (int i = 0; i < paths.size(); ++i) {
        // The menu is newest first, so paths[i] sits at the mirrored index.
        QAction* entry = entries[paths.size() - 1 - i];
        const QString& path = paths[i];
        EXPECT_EQ(drawnText(entry->text()), path);
        // No mnemonic means every ampersand in the entry text was doubled, leaving no single "&".
        EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty()) << qPrintable(path) << " has a mnemonic";
        entry->trigger();
        EXPECT_EQ(opened.last(), path) << "the entry opens the path itself";
    }
}

} // namespace
