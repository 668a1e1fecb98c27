#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Kavudor"));
    window.resize(862, 678);
    window.show();
    return app.exec();
}
