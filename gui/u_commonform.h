#pragma once

// The base of the three main windows.

#include <QMainWindow>

class QAction;
class QDialog;
class QLineEdit;
class QMenu;

// What the three main windows share: the status bar with the licence page and the
// disclaimer, the Hints menu, the About window and the user guide, staying on the
// screen, running their activation sequence, and showing themselves modally over
// their caller.
class TCommonForm : public QMainWindow {
    Q_OBJECT
public:
    // Shows the window modally over the others and returns once it has closed.
    void ShowModal();

signals:
    void closed();

protected:
    TCommonForm(const QString& formName, const QString& statusBarName, QSize clientSize);

    // The window's own handlers.
    virtual void FormActivate() = 0;
    virtual void FormResize() {}
    virtual bool FormCloseQuery() { return true; }

    // Opens the licence page; tells the user when no browser could show it.
    virtual void Status0Click();
    // Shows the disclaimer.
    void Status1Click();
    // Shows the About window.
    void miAboutClick();
    // Opens the user guide from the first place that holds it: the working folder, the
    // program's folder, then the installed data folder.
    void miGuideClick();
    // Keeps the window on the screen after it was moved or resized.
    void FormChangeBounds();

    // Lays out the status bar for the current width.
    void AdjustStatusBar();

    // Adds Help > Hints > Show / Hide to `help`.
    void AddHintsMenu(QMenu* help);

    // Shows a window that this one opened modally, then runs the activation sequence
    // again, as when the window becomes active once more.
    void RunModalChild(TCommonForm* child);

    // Shows a secondary window modally, then sets the hint check marks again.
    void RunModalDialog(QDialog& dialog);

    QWidget* client;
    QWidget* myStatusBar;
    QLineEdit* Status0;
    QLineEdit* Status1;
    QLineEdit* Status2;
    QAction* miShow = nullptr;
    QAction* miHide = nullptr;

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CentreOnScreen();
    QLineEdit* MakeStatusBox(const QString& name, const QString& text, const QString& hint);
    bool activated_ = false;
};
