#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMenu;

// The recently opened or saved documents, oldest first, kept in "appState/recent.txt"
// and listed, newest first, after a marker separator at the end of a menu.
class RecentFile : public QObject
{
    Q_OBJECT

public:
    static RecentFile& instance();

    static constexpr int maxFiles = 50;
    static constexpr int maxMenuEntries = 10;
    static constexpr int menuMarker = 78657;

    std::function<void(const QString&)> openCallback;
    QStringList files;

    void load();
    // Paths keep their letter case: file names are case-sensitive here.
    void addFile(const QString& path);
    void fillMenu(QMenu* menu);

public slots:
    void onMenuTrigger(bool checked);
};
