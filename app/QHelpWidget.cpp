#include "app/QHelpWidget.h"

#include "app/QClickBinder.h"
#include "model/AppFiles.h"

#include <QDir>
#include <QImage>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The number before the first "_"; 0 when it is not a number, and for a name without
// "_", whose first part is the whole name.
float articleNumber(const QString& fileName)
{
    const float number = fileName.split(QLatin1Char('_'), Qt::KeepEmptyParts).front().toFloat();
    // "nan_x.htm" must not reach the sort.
    return std::isfinite(number) ? number : 0.0f;
}

// An article sees only the pictures the window gave it. For any other, the document's
// image handler would open the named path itself, past the program's reading rule, when
// the document has no picture for it: it is given Qt's own sign of a missing picture.
class HelpDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl&) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        static const QImage missing =
            QImage::fromData(readFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png")));
        return missing;
    }
};

} // namespace

QHelpWidget::QHelpWidget(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    loadArticles();
    ui._lbVerInfo->setText(QStringLiteral("Pelmo ") + QLatin1String(appVersion()));
    ui.textEdit->setReadOnly(true);
    bindClick(ui._btnNextDoc, [this] { showNext(); });
    bindClick(ui._btnPrevDoc, [this] { showPrev(); });
}

void QHelpWidget::loadArticles()
{
    articles.clear();
    QTextDocument* previous = document;
    document = new HelpDocument(this);

    const QDir folder(appPath("/help/"));
    // Sorted by name so that articles of equal number keep one order from run to run.
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(".htm"))) {
            articles.push_back({articleNumber(name), QStringLiteral("/help/") + name});
        } else if (name.endsWith(QLatin1String(".png"))) {
            // One that cannot be read is left to show as missing: held empty, the document
            // would open its path itself.
            const QImage picture = QImage::fromData(readFile(folder.absoluteFilePath(name)), "png");
            if (!picture.isNull())
                document->addResource(QTextDocument::ImageResource, QUrl(name), picture);
        }
    }
    std::stable_sort(articles.begin(), articles.end(),
                     [](const Article& a, const Article& b) { return a.number < b.number; });

    // A reload keeps the position, as far as the new list reaches.
    currentIndex = std::clamp(currentIndex, 0, std::max(int(articles.size()) - 1, 0));
    showCurrent();
    // The former document holds every image of the folder; a reload must not keep it.
    delete previous;
}

void QHelpWidget::showArticle(const QString& path)
{
    document->setHtml(QString::fromUtf8(readFile(appPath(path))));
    ui.textEdit->setDocument(document);
}

void QHelpWidget::showNext()
{
    if (currentIndex + 1 < int(articles.size())) {
        ++currentIndex;
        showCurrent();
    }
}

void QHelpWidget::showPrev()
{
    if (currentIndex > 0) {
        --currentIndex;
        showCurrent();
    }
}

void QHelpWidget::showCurrent()
{
    if (articles.empty()) {
        // An empty folder shows an empty page.
        ui.textEdit->setDocument(document);
        return;
    }
    showArticle(articles[std::size_t(currentIndex)].path);
}
