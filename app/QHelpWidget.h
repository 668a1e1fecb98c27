#pragma once

#include "ui_QHelpWidget.h"

#include <QString>
#include <QWidget>

#include <vector>

class QTextDocument;

// The program's help: the ".htm" articles in the "help" folder beside the program, in
// ascending order of the number before the first "_" of their names, with the folder's
// ".png" images available to them by bare file name.
class QHelpWidget : public QWidget
{
    Q_OBJECT

public:
    struct Article
    {
        float number;
        QString path; // "/help/" + the file name
    };

    explicit QHelpWidget(QWidget* parent = nullptr);

    // Rescans the help folder and shows the article at the current position.
    void loadArticles();
    void showArticle(const QString& path);
    void showNext();
    void showPrev();

    const std::vector<Article>& articleList() const { return articles; }
    int current() const { return currentIndex; }
    QTextDocument* shownDocument() const { return document; }

    Ui_QHelpWidget ui;

private:
    void showCurrent();

    QTextDocument* document = nullptr;
    std::vector<Article> articles;
    int currentIndex = 0;
};
