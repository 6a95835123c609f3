#pragma once

// The maker's About window.

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;

// The maker's About window: the product description, the maker's introduction, the
// copyright line and the version. The caller fills the two globals before creating it.

// Replaces the placeholder line of the memo: the product description.
inline std::string REPLACEMENTDATA;
// The text of the middle status panel: the copyright line.
inline std::string THISCOPYRIGHT;

// The pixels left beside the middle status panel.
inline constexpr int VERBAR = 110;

class Tfm_About : public QDialog {
    Q_OBJECT
public:
    Tfm_About();

    // The line of the memo that the product description replaces.
    static constexpr const char* kPlaceholder = "** APP_DESC **";

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void FormResize();
    void WebLink();

    QLabel* Logo;
    QLabel* lbLink;
    QPlainTextEdit* Memo1;
    QWidget* StatusBar1;
    QLabel* Panel0;
    QLabel* Panel1;
    QLabel* Panel2;
};
