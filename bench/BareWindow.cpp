// The floor of the start-up benchmark: what Qt itself costs to show a main
// window with one menu and one push button, at the desk's client size and
// with nothing else of the game.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {

constexpr QSize DeskClientSize{497, 432};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);

    auto* const client = new QWidget;
    client->setFixedSize(DeskClientSize);
    auto* const button = new QPushButton(QStringLiteral("Push"), client);
    button->setGeometry(416, 56, 65, 33);
    window.setCentralWidget(client);

    window.show();
    return QApplication::exec();
}
