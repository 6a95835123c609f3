#pragma once

// The base of the three main windows.

#include <QMainWindow>
#include <QPointer>

#include <functional>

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
    // Shows the window's sizes in the units chosen now (Units menu of any window).
    virtual void UnitsChanged() {}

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

    // What a caller does with a child's result once it has closed; false when the
    // program ends with that, so that nothing is activated again.
    using AfterClose = std::function<bool(int result)>;

    // Every window that this one opens is shown through RunModalChild. Once it has
    // closed, `afterClose` (when given) takes its result, and then this window becomes
    // active again: the hint check marks are set again and the activation sequence runs,
    // except for a window that the activation sequence itself opened, which returns into
    // that sequence; then the focus goes back to the control that had it. The result is that of the
    // child (0 for a main window).
    void RunModalChild(TCommonForm* child);
    int RunModalChild(QDialog& child, const AfterClose& afterClose = {});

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
    // Runs the activation sequence, remembering that it runs.
    void Activate();
    void ModalChildClosed(const QPointer<QWidget>& focus);
    void TakeBackFocus(const QPointer<QWidget>& focus);
    // A window too large for its screen is cut down to it; when its client cannot be
    // laid out that small, the client scrolls.
    void FitScreen();
    void ScrollClient();
    void CentreOnScreen();
    QLineEdit* MakeStatusBox(const QString& name, const QString& text, const QString& hint);
    bool activated_ = false;
    bool activating_ = false;
};
