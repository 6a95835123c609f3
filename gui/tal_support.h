#pragma once

// The support request window.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The support request: collects a report of the computer and the error, saves the
// error log, puts its path on the clipboard and opens the support page with the
// report. It answers Accepted when the page was opened, Rejected otherwise.
class TFmSupport : public QDialog {
    Q_OBJECT
public:
    TFmSupport();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void BuildInstructionsPage();
    void BuildDetailPage();
    void BuildPlatformPage();
    QPushButton* MakeButton(const QString& name, const QString& caption);

    void btnContinueClick();
    void btnDetailClick();
    void btnTicketClick();
    void GetData();

    QStackedWidget* pages;
    QStackedWidget* buttons;
    QPlainTextEdit* meInstructions;
    QWidget* pnDetail;
    QLineEdit* edError;
    QCheckBox* cbDuplicate;
    QLineEdit* edForm;
    QPlainTextEdit* meError;
    QPlainTextEdit* mePlatform;
    QPushButton* btnContinue;
    QPushButton* btnDetail;
    QPushButton* btnTicket;
    bool GoodRun = false;
};

// The program's version as the support request last read it.
extern std::string ERR_APPVERSION;
