/*
 * Keeps the recent-documents list as one process-wide object. load reads it from a UTF-8 file
 * joined with CRLF. addFile moves a path to the end, trims the list to maxFiles and writes the
 * file back. fillMenu rebuilds the entries after a marker separator, newest first. A triggered
 * entry hands its stored path to openCallback, and nothing opens while that is unset.
 */
#include "app/RecentFile.h"

#include "model/AppFiles.h"

#include <QAction>
#include <QMenu>

namespace {

QString recentListPath()
{
    return appPath("/appState/recent.txt");
}

} // namespace

RecentFile& RecentFile::instance()
{
    static RecentFile recent;
    return recent;
}

void RecentFile::load()
{
    const QByteArray content = readFile(recentListPath());
    // An empty or missing file leaves the list as it was.
    if (!content.isEmpty())
        files = QString::fromUtf8(content).split(QStringLiteral("\r\n"));
}

void RecentFile::addFile(const QString& path)
{
    files.removeOne(path);
    files.append(path);
    // The list is oldest first, so trimming drops from the front: with 50 already kept, adding a
    // new path removes the first.
    while (files.size() > maxFiles)
        files.removeFirst();
    writeFile(files.join(QStringLiteral("\r\n")).toUtf8(), recentListPath());
}

void RecentFile::fillMenu(QMenu* menu)
{
    const QList<QAction*> actions = menu->actions();
    int marker = -1;
    // If several actions carry the marker, the last one counts.
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->data().toInt() == menuMarker)
            marker = i;
    if (marker >= 0) {
        for (int i = marker + 1; i < actions.size(); ++i) {
            // Later: the entry being triggered may be the one that asked for this refill.
            menu->removeAction(actions[i]);
            actions[i]->deleteLater();
        }
    } else {
        menu->addSeparator()->setData(menuMarker);
    }

    if (files.isEmpty())
        menu->addAction(QStringLiteral("(Empty)"))->setEnabled(false);
    // Walks back from the end, so with 12 files the menu shows indices 11 down to 2.
    for (int i = files.size() - 1; i >= 0 && i >= files.size() - maxMenuEntries; --i) {
        // A path is shown as it is: "&" in it is no mnemonic.
        QAction* action = menu->addAction(QString(files[i]).replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setData(files[i]);
        connect(action, &QAction::triggered, this, &RecentFile::onMenuTrigger);
    }
}

void RecentFile::onMenuTrigger(bool)
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action && openCallback)
        openCallback(action->data().toString());
}
