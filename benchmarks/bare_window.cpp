// The toolkit's floor for the start-up benchmark: a bare Qt Widgets main window with a
// menu bar, a status bar and a few edits, built with the same compiler and flags as
// Trayloft.

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare Qt window");
    QMenu* file = window.menuBar()->addMenu("File");
    file->addAction("Exit", &window, &QMainWindow::close);
    window.menuBar()->addMenu("Help")->addAction("About");
    window.statusBar()->showMessage("Ready");
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    for (const char* label : {"Folder", "Project", "New project"})
        layout->addRow(label, new QLineEdit);
    window.setCentralWidget(form);
    window.resize(500, 255);
    window.show();
    return app.exec();
}
