/*
 * Builds the support request window from two stacked widgets, one of pages and one of buttons,
 * which advance together. The steps are: instructions with Continue, then the detail form with a
 * second Continue, then the report with the ticket button. The detail step gathers the form's
 * entries into a report together with facts about the computer. The ticket step turns the report's
 * lines into the support page address, saves the error log, copies its file name to the clipboard
 * and opens the address. It accepts the window only if the browser started, and every show returns
 * to the first page.
 */
#include "tal_support.h"

#include "tal_dialogs.h"
#include "tal_error.h"
#include "tal_support_report.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "tal_textroom.h"
#include "tal_web.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

// Read again from GetAppVersion on construction and on every show; GetData passes it into the
// collected system facts.
std::string ERR_APPVERSION;

namespace {

// The design size is the opening size. The least size is taller, so setMinimumSize then raises the
// window to 300 pixels high.
constexpr QSize kDesignSize(523, 296);
constexpr QSize kLeastSize(520, 300);

const char* const kInstructions[] = {
    "When you click CONTINUE, information about your computer is collected. This information "
    "is used when diagnosing an issue.",
    "",
    "In addition, the  ATTACH A FILE option will append the APPLICATION ERROR LOG that assists "
    "investigation of the issue you are reporting.",
    "",
    "Information collected is proteted in accordance with the LICENSE agreement, PRIVACY POLICY, "
    "and TERMS OF USE. It is used internally, NEVER SHARED, and ALWAYS KEPT PRIVATE.",
    "",
    "Click CONTINUE when you are ready to proceed.",
};

// A text box that the user reads but cannot type into.
QPlainTextEdit* ReadOnlyText(const QString& name, const QString& accessibleName) {
    // The box has no parent until a stack adds it, which then owns it. With no focus and no text
    // interaction, it can be neither typed into nor selected. The scroll bar stays on, so the text
    // width is the same whether or not the text overflows.
    auto* text = new QPlainTextEdit;
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setAccessibleName(accessibleName);
    return text;
}

} // namespace

// Both stacks exist before the Build steps and MakeButton add to them. FormCreate follows
// BuildPlatformPage because it sets mePlatform's font.
TFmSupport::TFmSupport() : pages(new QStackedWidget(this)), buttons(new QStackedWidget(this)) {
    setObjectName("FmSupport");
    setWindowTitle("Request for Product Support");
    resize(kDesignSize);
    setMinimumSize(kLeastSize);
    pages->setGeometry(10, 5, 500, 255);
    BuildInstructionsPage();
    BuildDetailPage();
    BuildPlatformPage();
    btnContinue = MakeButton("btnContinue", "Continue");
    btnContinue->setFocusPolicy(Qt::NoFocus);
    btnDetail = MakeButton("btnDetail", "Continue");
    btnTicket = MakeButton("btnTicket", "Generate a Support Ticket");
    btnTicket->setFocusPolicy(Qt::NoFocus);
    connect(btnContinue, &QPushButton::clicked, this, &TFmSupport::btnContinueClick);
    connect(btnDetail, &QPushButton::clicked, this, &TFmSupport::btnDetailClick);
    connect(btnTicket, &QPushButton::clicked, this, &TFmSupport::btnTicketClick);
    FormCreate();
    // The whole of the instructions shows in any face: a taller one makes the window taller.
    meInstructions->resize(pages->size());
    GiveTextHeight(meInstructions);
}

void TFmSupport::FormCreate() {
    QFont font = mePlatform->font();
    font.setPointSize(10);
    mePlatform->setFont(font);
    ERR_APPVERSION = GetAppVersion();
}

void TFmSupport::BuildInstructionsPage() {
    meInstructions = ReadOnlyText("meInstructions", "Instructions");
    for (const char* line : kInstructions)
        meInstructions->appendPlainText(line);
    pages->addWidget(meInstructions);
}

void TFmSupport::BuildDetailPage() {
    pnDetail = new QWidget;
    pnDetail->setObjectName("pnDetail");
    MakeBoldLabel(pnDetail, "lbDetail", "Describe what you were doing when an error occurred", 16)
        ->move(40, 5);

    auto* gbError = new QGroupBox(pnDetail);
    gbError->setObjectName("gbError");
    gbError->setGeometry(24, 25, 448, 85);
    QLabel* lbError = MakeBoldLabel(gbError, "lbError", "Error Message");
    lbError->move(8, 2);
    edError = new QLineEdit(gbError);
    edError->setObjectName("edError");
    edError->setGeometry(9, 18, 425, 23);
    lbError->setBuddy(edError);
    cbDuplicate = new QCheckBox("Error can be duplicated", gbError);
    cbDuplicate->setObjectName("cbDuplicate");
    QFont bold = cbDuplicate->font();
    bold.setBold(true);
    cbDuplicate->setFont(bold);
    cbDuplicate->move(9, 45);

    auto* gbForm = new QGroupBox(pnDetail);
    gbForm->setObjectName("gbForm");
    gbForm->setGeometry(24, 110, 448, 65);
    QLabel* lbForm = MakeBoldLabel(gbForm, "lbForm", "Form Name: (see top of Window)");
    lbForm->move(9, 0);
    edForm = new QLineEdit(gbForm);
    edForm->setObjectName("edForm");
    edForm->setGeometry(9, 16, 425, 23);
    lbForm->setBuddy(edForm);

    QLabel* lbNotes =
        MakeBoldLabel(pnDetail, "lbNotes", "Describe what you were doing when the error occurred:");
    lbNotes->move(36, 175);
    meError = new QPlainTextEdit(pnDetail);
    meError->setObjectName("meError");
    meError->setGeometry(35, 192, 425, 58);
    meError->setTabChangesFocus(true);
    lbNotes->setBuddy(meError);
    pages->addWidget(pnDetail);
}

void TFmSupport::BuildPlatformPage() {
    mePlatform = ReadOnlyText("mePlatform", "Report");
    pages->addWidget(mePlatform);
}

QPushButton* TFmSupport::MakeButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    buttons->addWidget(button);
    return button;
}

void TFmSupport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TFmSupport::FormActivate() {
    // Each show starts over on the instructions page with Continue and clears GoodRun. What was
    // typed in the detail fields stays.
    ERR_APPVERSION = GetAppVersion();
    pages->setCurrentWidget(meInstructions);
    buttons->setCurrentWidget(btnContinue);
    GoodRun = false;
}

void TFmSupport::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The pages fill the window less 10 pixels on the left and 13 on the right, and the button
    // stack sits 30 pixels above the bottom. Example: at 523 × 300 the pages are 500 × 259 and the
    // buttons start at y 270.
    pages->setGeometry(10, 5, width() - 23, height() - 41);
    buttons->setGeometry(10, height() - 30, 150, 23);
}

void TFmSupport::btnContinueClick() {
    pages->setCurrentWidget(pnDetail);
    buttons->setCurrentWidget(btnDetail);
    edError->setFocus();
}

void TFmSupport::btnDetailClick() {
    // The report page is shown before GetData fills it. The ticket button appears only once the
    // report is there.
    pages->setCurrentWidget(mePlatform);
    GetData();
    buttons->setCurrentWidget(btnTicket);
}

void TFmSupport::GetData() {
    SupportEntries entries;
    entries.errorMessage = FromQt(edError->text());
    entries.canDuplicate = cbDuplicate->isChecked();
    entries.formName = FromQt(edForm->text());
    // The notes are split into lines the way the log is. The report is cleared and rebuilt on each
    // pass, so going through Continue again replaces it.
    entries.notes = SplitLogLines(FromQt(meError->toPlainText()));
    mePlatform->clear();
    for (const std::string& line : SupportReportLines(CollectSystemFacts(ERR_APPVERSION), entries))
        mePlatform->appendPlainText(ToQt(line));
}

void TFmSupport::btnTicketClick() {
    // The ticket is built from the report as it is shown, read back from mePlatform, with an id
    // taken from the local time.
    std::vector<std::string> lines = SplitLogLines(FromQt(mePlatform->toPlainText()));
    std::string address = SupportTicketAddress(SupportPageAddress(), TicketId(LocalNow()), lines);
    // An empty log is noted through LogError before the log is saved.
    if (ErrLog.empty())
        LogError("tal_support", "btnTicketClick", "Log File is empty", false);
    SaveErrLog();
    // The log's file name goes on the clipboard whether or not the browser starts.
    QGuiApplication::clipboard()->setText(ToQt(ErrFileName));
    // The window is accepted only when the browser started; otherwise it stays open on the report
    // page.
    if (tal_dialogs::OpenUrl(ToQt(address))) {
        GoodRun = true;
        accept();
    }
}
