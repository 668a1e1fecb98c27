/*
 * Starts the program once per process the way its main does, inside the test process, and drives
 * the plan view through real window-system input. SetUpTestSuite picks or builds the program
 * folder, installs the translator, starts the main window and ticks the deferred operations until
 * a document exists. SetUp then clears that document, hooks a watcher onto the viewport and fixes
 * the room origin. The place helpers turn metres into viewport pixels, and moveTo and waitForPaint
 * block until the watcher reports the move or a new paint. runAgain re-runs this binary for one
 * test in another environment.
 */
#include "e2e/ProgramFixture.h"

#include "app/AppSettings.h"
#include "app/AppStartup.h"
#include "app/Kavudor.h"
#include "app/QWallOpWidget.h"
#include "app/LastOps.h"
#include "model/AppFiles.h"
#include "model/HomeDocument.h"
#include "view/Home2DView.h"
#include "view/IViewService2D.h"
#include "view/WithButtonViewHandler.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

namespace {

// Notes where the view last heard the pointer and how often it was drawn, to wait for
// what the display does in its own time.
class ViewportWatcher : public QObject
{
public:
    // The counters belong to the fixture; the filter writes through these pointers until TearDown
    // removes it.
    ViewportWatcher(QPoint* lastMove, int* paints) : m_lastMove(lastMove), m_paints(paints) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            *m_lastMove = static_cast<QMouseEvent*>(event)->position().toPoint();
        else if (event->type() == QEvent::Paint)
            ++*m_paints;
        // Returning false lets the viewport handle every event as usual; the watcher only
        // observes.
        return false;
    }

private:
    QPoint* m_lastMove;
    int* m_paints;
};

// The program folder the run uses: named by the run that started this one, else one of
// this run's own.
QString programFolder()
{
    // Phase runs receive their parent's folder here, so a restarted program finds the state the
    // run before it left.
    const QString given = qEnvironmentVariable(ProgramFixture::programFolderVariable);
    if (!given.isEmpty())
        return given;
    // Static, so the temporary folder is created on the first call and is removed only when the
    // process ends.
    static QTemporaryDir folder;
    ProgramFixture::makeProgramFolder(folder.path());
    return folder.path();
}

} // namespace

const char* const ProgramFixture::programFolderVariable = "KAVUDOR_E2E_PROGRAM_FOLDER";

// The build's program folder seen through links, with an "appState" of its own, so that
// the runs leave the developer's recent documents and window layout alone.
void ProgramFixture::makeProgramFolder(const QString& path)
{
    const QDir built(QStringLiteral(KAVUDOR_BINARY_DIR "/app"));
    const QDir folder(path);
    // Only these names are links; anything else the program writes lands in the folder itself.
    for (const char* name : {"help", "icon", "innersymbol", "style.css", "fversion.dat", "ui_def_geometry.dat",
                             "ui_def_state.dat", "kavudor"})
        QFile::link(built.filePath(QLatin1String(name)), folder.filePath(QLatin1String(name)));
}

void ProgramFixture::runAgain(const QString& test, const QProcessEnvironment& environment)
{
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The child runs just the named test, through gtest's filter.
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    // Waits up to 60000 ms; on a timeout the assertion returns before any output is read.
    ASSERT_TRUE(run.waitForFinished(60000)) << test.toStdString() << " did not end";
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // Also fails when the filter matched nothing or the phase skipped itself, since neither prints
    // this line.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

ProgramFixture::ProgramFixture() = default;
ProgramFixture::~ProgramFixture() = default;

// What main does between the application object and its event loop, once per run: the
// crash handler and the log's message handler are left out, the test main has its own.
void ProgramFixture::SetUpTestSuite()
{
    // Each fixture subclass calls this once; the flag limits start-up to once per process, because
    // the program's main window is started only once.
    static bool started = false;
    if (started)
        return;
    started = true;
    setAppDirForTest(programFolder());
    static QTranslator translator;
    // Static, so the installed translator outlives this call; if loading fails the program runs
    // untranslated.
    if (translator.load(QStringLiteral(":/qm/qt_zh_CN.qm")))
        QApplication::installTranslator(&translator);
    HomeDocument::setFileKey(AppSettings::instance().fileKey());
    prepareProgramFolder(*qApp);
    startMainWindow();
    // The document is made on the first tick of the program's timer.
    EXPECT_TRUE(QTest::qWaitFor([] {
        // qWaitFor polls, by default for up to 5 seconds, and processes events between polls; each
        // poll also runs one tick.
        tick();
        return HomeDocument::current() != nullptr;
    })) << "no document after start-up";
}

void ProgramFixture::SetUp()
{
    ASSERT_NE(HomeDocument::current(), nullptr);
    ASSERT_NE(view(), nullptr) << "the window has no plan view";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window())) << "the window never showed on the display";
    HomeDocument::current()->clear();

    QWidget* viewport = view()->viewport();
    m_watcher = std::make_unique<ViewportWatcher>(&m_lastMove, &m_paints);
    viewport->installEventFilter(m_watcher.get());
    // Starts from the real cursor, so a moveTo to where the pointer already is does not wait for a
    // move that never comes.
    m_lastMove = viewport->mapFromGlobal(QCursor::pos());
    // A 5 by 4 m room in the middle of the view.
    m_origin = viewport->rect().center() - pixelsOf(Vec2(5, 4) * 0.5f);
}

void ProgramFixture::TearDown()
{
    // Dropping the handlers may post deferred work; two ticks run it, and the second clear removes
    // any handler that work installed.
    IViewService2D::instance()->clearHandlers();
    tick();
    tick();
    IViewService2D::instance()->clearHandlers();
    if (HomeDocument* document = HomeDocument::current())
        document->clear();
    view()->viewport()->removeEventFilter(m_watcher.get());
}

Home2DView* ProgramFixture::view()
{
    IViewService2D* service = IViewService2D::instance();
    // Null when there is no service or its view is not a Home2DView; window() dereferences this
    // result unchecked.
    return service ? dynamic_cast<Home2DView*>(service->view()) : nullptr;
}

QWidget* ProgramFixture::window()
{
    return view()->window();
}

void ProgramFixture::tick()
{
    runLastOps();
}

void ProgramFixture::arm(WithButtonViewHandler* tool)
{
    QAbstractButton* button = tool->button();
    ASSERT_NE(button, nullptr) << "the ribbon has no button for the tool";
    ASSERT_FALSE(button->isChecked()) << "the tool is armed already";
    clickButton(button);
    ASSERT_EQ(IViewService2D::instance()->handler(1), tool);
}

QWallOpWidget* ProgramFixture::ribbon()
{
    return Kavudor::instance()->ribbonWidget();
}

void ProgramFixture::clickButton(QAbstractButton* button)
{
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is not on the screen";
    // The position is in the button's own coordinates, its centre.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

QString ProgramFixture::programPath(const char* relativePath)
{
    // relativePath must begin with "/"; an empty one yields the folder itself, as runPhase passes
    // on.
    return programFolder() + QLatin1String(relativePath);
}

QPoint ProgramFixture::pixelsOf(Vec2 metres)
{
    // At zoom 1 this is 70 pixels per metre, so the room's half size (2.5, 2) becomes (175, 140)
    // pixels.
    const float perMetre = 70.0f * view()->zoom();
    return QPoint(qRound(metres.x * perMetre), qRound(metres.y * perMetre));
}

QPoint ProgramFixture::pixelAt(Vec2 metres) const
{
    return m_origin + pixelsOf(metres);
}

Vec2 ProgramFixture::planAt(Vec2 metres) const
{
    const QPoint pixel = pixelAt(metres);
    // Going through the rounded pixel gives exactly the plan point a click at that pixel reaches.
    return view()->mapToWorld(pixel.x(), pixel.y());
}

void ProgramFixture::moveTo(Vec2 metres)
{
    const QPoint pixel = pixelAt(metres);
    // The display reports no move for a pointer that is there already.
    if (m_lastMove == pixel)
        return;
    QTest::mouseMove(view()->viewport(), pixel);
    // Waits up to 5000 ms for the watcher to see the move at this exact pixel.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_lastMove == pixel; }, 5000))
        << "the view never heard of the pointer at (" << pixel.x() << ", " << pixel.y() << ")";
}

void ProgramFixture::click(Vec2 metres, Qt::MouseButton button)
{
    moveTo(metres);
    QTest::mouseClick(view()->viewport(), button, Qt::NoModifier, pixelAt(metres));
}

void ProgramFixture::waitForPaint()
{
    // Compares against a snapshot, so any paint after the update request counts.
    const int before = m_paints;
    view()->viewport()->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_paints > before; }, 5000)) << "the view was never drawn";
}

void ProgramFixture::keyClick(Qt::Key key)
{
    QTest::keyClick(view(), key);
}

void ProgramFixture::typeDigits(const char* digits)
{
    for (const char* digit = digits; *digit; ++digit)
        keyClick(Qt::Key(Qt::Key_0 + (*digit - '0')));
}

QImage ProgramFixture::screenshot(const char* name, bool wholeDisplay)
{
    waitForPaint();
    // A window id of 0 grabs the whole screen instead of one window.
    const QImage shot = window()->screen()->grabWindow(wholeDisplay ? 0 : window()->winId()).toImage();
    EXPECT_FALSE(shot.isNull()) << name;
    EXPECT_TRUE(shot.save(artifactPath(QLatin1String(name)))) << name;
    return shot;
}

QString ProgramFixture::artifactPath(const QString& name)
{
    const QString folder = QStringLiteral(KAVUDOR_TEST_ARTIFACTS_DIR);
    // mkpath also succeeds when the folder exists, so calling it on every call is harmless.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}
