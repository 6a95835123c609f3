#pragma once

// The Disclaimer window.

#include <QDialog>

class QPlainTextEdit;

// The designed size of the Disclaimer window, which it keeps.
inline int DEFAULTHIGH = 0;
inline int DEFAULTWIDE = 0;

// A summary of the product disclaimer, over a maroon background. The window keeps its
// designed size and stays on the screen.
class Tfm_Disclaimer : public QDialog {
    Q_OBJECT
public:
    Tfm_Disclaimer();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormChangeBounds();
    void Memo1Enter();
    void Memo1Exit();
    void CentreOnMainWindow();

    QPlainTextEdit* Memo1;
};
