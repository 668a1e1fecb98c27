#include "e2e/DrawRoomFixture.h"

#include "app/Kavudor.h"
#include "app/KavudorDialogs.h"
#include "model/AppFiles.h"
#include "model/HomeObject.h"
#include "model/PlanSymbol.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <map>

// The program is quit and started again for real: this binary runs itself twice more,
// a variable naming the part each run plays, and both runs share one program folder so
// that the second finds the first one's recent documents.
namespace {

const char* const phaseVariable = "KAVUDOR_E2E_PHASE";
const char* const planVariable = "KAVUDOR_E2E_PLAN";

// The answers a person gives: the plan's name in the save dialog, and no to saving again.
class ScriptedDialogs : public KavudorDialogs
{
public:
    explicit ScriptedDialogs(QString path) : m_path(std::move(path)) {}

    QMessageBox::StandardButton askSaveDocument() override
    {
        ++asked;
        return QMessageBox::Discard;
    }
    QString openDocumentFile() override { return QString(); }
    QString saveDocumentFile() override { return m_path; }
    void showError(QWidget*, const QString& title, const QString& text) override
    {
        ADD_FAILURE() << title.toStdString() << ": " << text.toStdString();
    }

    int asked = 0;

private:
    QString m_path;
};

// How many entities of each kind the drawing's ENTITIES section holds.
std::map<std::string, int> dxfEntityCounts(const QString& path)
{
    QFile file(path);
    std::map<std::string, int> counts;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return counts;
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool inEntities = false;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const QByteArray code = lines[i].trimmed();
        const QByteArray value = lines[i + 1].trimmed();
        if (code != "0" && code != "2")
            continue;
        if (code == "2" && value == "ENTITIES")
            inEntities = true;
        else if (code == "0" && value == "ENDSEC")
            inEntities = false;
        else if (code == "0" && inEntities)
            ++counts[value.toStdString()];
    }
    return counts;
}

class RestartTest : public DrawRoomFixture
{
protected:
    static bool playing(const char* phase) { return qEnvironmentVariable(phaseVariable) == QLatin1String(phase); }
    static QString planPath() { return qEnvironmentVariable(planVariable); }
    static QString describedPlanPath() { return planPath() + QStringLiteral(".txt"); }
    static Kavudor* mainWindow() { return Kavudor::instance(); }

    // The plan described from its first wall's start, wherever the view shows it.
    static std::string reopenablePlan()
    {
        const std::vector<HomeEntityBase*> found = entitiesOf(TypeHomeWall);
        return found.empty() ? std::string() : describePlan(static_cast<HomeWall*>(found[0])->position1());
    }

    // Closes the window as its close button does; the program ends with its window.
    void quit()
    {
        window()->close();
        EXPECT_FALSE(window()->isVisible()) << "the window refused to close";
    }

    // Opens the menu on the caption's program button and clicks the entry; the menu runs
    // its own event loop, the clicks come from a timer inside it.
    static void chooseFromApplicationMenu(QAction* entry)
    {
        QMenu* menu = mainWindow()->applicationMenu();
        int waited = 0;
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            if (menu->isVisible() && QTest::qWaitForWindowExposed(menu, 0)) {
                clicker.stop();
                const QPoint place = menu->actionGeometry(entry).center();
                QTest::mouseMove(menu, place);
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place);
            } else if (++waited > 500) {
                clicker.stop();
                menu->close();
                ADD_FAILURE() << "the menu never showed";
            }
        });
        clicker.start(10);
        ribbon()->appButton()->showMenu();
    }

    // Runs this binary again as one phase, in this run's program folder.
    static void runPhase(const char* phase)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(phaseVariable), QLatin1String(phase));
        environment.insert(QLatin1String(planVariable), planPath());
        environment.insert(QLatin1String(programFolderVariable), programPath(""));
        runAgain(QStringLiteral("RestartTest.Phase") + QLatin1String(phase), environment);
    }
};

TEST_F(RestartTest, ARoomSavedBeforeQuittingOpensFromTheRecentDocumentsAfterStartingAgain)
{
    if (!qEnvironmentVariableIsEmpty(phaseVariable))
        GTEST_SKIP() << "a phase run";
    const QString plan = artifactPath(QStringLiteral("e2e-restart.hom"));
    QFile::remove(plan);
    QFile::remove(Kavudor::dxfPathBeside(plan));
    qputenv(planVariable, plan.toUtf8());
    runPhase("Draw");
    ASSERT_TRUE(QFile::exists(plan)) << "the first run saved no plan";
    runPhase("Reopen");
    qunsetenv(planVariable);
}

TEST_F(RestartTest, PhaseDraw)
{
    if (!playing("Draw"))
        GTEST_SKIP() << "run by the restart test";
    auto dialogs = std::make_unique<ScriptedDialogs>(planPath());
    ScriptedDialogs* answers = dialogs.get();
    mainWindow()->setDialogs(std::move(dialogs));
    drawRoom();
    setOpenings();
    furnish();
    clickButton(ribbon()->form()._btnText);
    ASSERT_EQ(entitiesOf(TypeHomeText).size(), 1u) << "the label";
    EXPECT_TRUE(mainWindow()->isModified());

    // Ctrl+S on a plan without a name asks for one; shortcuts go to the active window.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(window(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(mainWindow()->currentFileName(), planPath());
    EXPECT_FALSE(mainWindow()->isModified());
    QFile described(describedPlanPath());
    ASSERT_TRUE(described.open(QIODevice::WriteOnly));
    described.write(QByteArray::fromStdString(reopenablePlan()));
    described.close();
    screenshot("e2e-restart-drawn.png");
    quit();
    EXPECT_EQ(answers->asked, 0) << "a saved plan closes without asking";
}

TEST_F(RestartTest, PhaseReopen)
{
    if (!playing("Reopen"))
        GTEST_SKIP() << "run by the restart test";
    auto dialogs = std::make_unique<ScriptedDialogs>(QString());
    ScriptedDialogs* answers = dialogs.get();
    mainWindow()->setDialogs(std::move(dialogs));
    ASSERT_TRUE(entitiesOf(TypeHomeWall).empty()) << "a new run starts with an empty plan";
    QAction* entry = nullptr;
    for (QAction* action : mainWindow()->applicationMenu()->actions())
        if (action->data().toString() == planPath())
            entry = action;
    ASSERT_NE(entry, nullptr) << "the plan is not among the recent documents";
    chooseFromApplicationMenu(entry);
    tick();
    EXPECT_EQ(mainWindow()->currentFileName(), planPath());

    QFile described(describedPlanPath());
    ASSERT_TRUE(described.open(QIODevice::ReadOnly));
    EXPECT_EQ(reopenablePlan(), described.readAll().toStdString()) << "walls, joints, openings, furniture and label";
    EXPECT_EQ(entitiesOf(TypeHomeWall).size(), 4u);
    ASSERT_EQ(entitiesOf(TypeHomeObject).size(), 1u);
    EXPECT_EQ(static_cast<HomeObject*>(entitiesOf(TypeHomeObject)[0])->symbol()->url(),
              QStringLiteral("/innersymbol/single_bed.dxf"));
    EXPECT_EQ(entitiesOf(TypeHomeText).size(), 1u);

    const std::map<std::string, int> drawing = dxfEntityCounts(Kavudor::dxfPathBeside(planPath()));
    std::string kinds;
    for (const auto& [kind, count] : drawing)
        kinds += kind + " " + std::to_string(count) + "; ";
    auto count = [&drawing](const char* kind) { return drawing.count(kind) ? drawing.at(kind) : 0; };
    // Labels are not drawn into it; the bed is one block, the door's swing one arc.
    EXPECT_EQ(count("INSERT"), 1) << kinds;
    EXPECT_EQ(count("ARC"), 1) << kinds;
    EXPECT_GE(count("LWPOLYLINE"), 4) << "the walls; " << kinds;
    EXPECT_EQ(count("TEXT") + count("MTEXT"), 0) << kinds;
    screenshot("e2e-restart-reopened.png");

    // A second label, then quitting without saving it: the plan on disk stays as it was.
    const QByteArray saved = readFile(planPath());
    clickButton(ribbon()->form()._btnText);
    EXPECT_TRUE(mainWindow()->isModified());
    quit();
    EXPECT_EQ(answers->asked, 1) << "quitting asks about the unsaved label";
    EXPECT_EQ(readFile(planPath()), saved);
}

} // namespace
