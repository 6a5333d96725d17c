// A label in a main window of the program's size, shown as the program shows its window.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ciao"));
    window.setCentralWidget(new QLabel(QStringLiteral("Ciao, mondo!")));
    window.resize(884, 666);
    window.show();
    return application.exec();
}
