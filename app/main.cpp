#include "app/ClassRegistration.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    registerAllClasses();
    QLabel window(QStringLiteral("Kavudor"));
    window.resize(862, 678);
    window.show();
    return app.exec();
}
