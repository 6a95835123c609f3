/*
 * Builds the maker's About dialog: a logo and a link label that open the maker's web address on a
 * left click, a read-only memo of the maker's text, and a status bar of three sunken panels. The
 * constructor places each widget at its designed position, then FormCreate reads THISCOPYRIGHT and
 * the version, lays out and centres the window. Each show puts REPLACEMENTDATA in place of the
 * placeholder line, and each resize lays the memo and bar out again through FormResize.
 */
#include "tal_about.h"

#include "tal_dialogs.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "tal_textroom.h"
#include "tal_web.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace {

// Both the first and the least size of the window.
constexpr QSize kDesignSize(600, 450);
constexpr int kStatusHeight = 23;
constexpr int kPanelWidth = 50;

const QStringList kMemoLines = {
    "Tallowmere",
    "Post Office Box 4127",
    "Millbrook Falls, Vermont 05763",
    "",
    Tfm_About::kPlaceholder,
    "",
    "About Me:",
    "Tallowmere is a one-person workshop that writes small, focused programs for people "
    "who build things by hand: woodworkers, hobbyists and anyone who would rather measure "
    "twice than cut twice. Each application comes with a user manual, and with hints built "
    "into every window that you can show or hide at any time from the Help menu.",
    "",
    "Support:",
    "Support is offered for all of my software. Should something not work as it should, "
    "or should a question remain after reading the manual, the support portal is reached "
    "within each application under Help -> Support.",
    "",
    "Hollis Wendt",
    "Tallowmere",
};

// The panel is a child of the bar, so Qt deletes it with the bar.
QLabel* MakePanel(QWidget* bar, const QString& name) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

} // namespace

Tfm_About::Tfm_About()
    : Logo(new QLabel(this)), lbLink(new QLabel("Go to Tallowmere WebSite", this)),
      Memo1(new QPlainTextEdit(this)), StatusBar1(new QWidget(this)),
      Panel0(MakePanel(StatusBar1, "Panel0")), Panel1(MakePanel(StatusBar1, "Panel1")),
      Panel2(MakePanel(StatusBar1, "Panel2")) {
    setObjectName("fm_About");
    resize(kDesignSize);
    setMinimumSize(kDesignSize);

    QString makerAddress = ToQt(MakerWebAddress());
    Logo->setObjectName("Logo");
    Logo->setGeometry(8, 4, 200, 55);
    Logo->setPixmap(QPixmap(":/tallowmere/tallowmere_logo.png"));
    Logo->setToolTip(makerAddress);
    Logo->setCursor(Qt::PointingHandCursor);
    Logo->installEventFilter(this);

    lbLink->setObjectName("lbLink");
    lbLink->setGeometry(280, 42, 199, 17);
    QFont linkFont = lbLink->font();
    linkFont.setPixelSize(13);
    linkFont.setBold(true);
    linkFont.setItalic(true);
    linkFont.setUnderline(true);
    lbLink->setFont(linkFont);
    QPalette blue = lbLink->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lbLink->setPalette(blue);
    lbLink->setToolTip(makerAddress);
    lbLink->setCursor(Qt::PointingHandCursor);
    lbLink->installEventFilter(this);

    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, 64, 585, 355);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setPlainText(kMemoLines.join('\n'));
    RefuseMouseInMemo(Memo1);

    StatusBar1->setObjectName("StatusBar1");
    Panel0->setGeometry(0, 0, kPanelWidth, kStatusHeight);
    Panel1->setAlignment(Qt::AlignCenter);
    FormCreate();
}

void Tfm_About::FormCreate() {
    setWindowTitle(ToQt(AppName() + " - About"));
    Panel1->setText(ToQt(THISCOPYRIGHT));
    Panel2->setText(ToQt(GetAppVersion()));
    // Laid out once before the first show, so the panels have their places before any resize event
    // arrives.
    FormResize();
    if (QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

void Tfm_About::FormActivate() {
    // The description's CRLF breaks become '\n' so that it joins the memo as separate lines.
    QString replacement = ToQt(AppName() + ":\r\n" + REPLACEMENTDATA);
    replacement.replace("\r\n", "\n");
    QStringList lines = Memo1->toPlainText().split('\n');
    bool replaced = false;
    for (QString& line : lines) {
        if (line.contains(kPlaceholder)) {
            line = replacement;
            replaced = true;
        }
    }
    // After the first show the placeholder is gone, so later shows leave the text as it is.
    if (replaced)
        Memo1->setPlainText(lines.join('\n'));
}

void Tfm_About::FormResize() {
    // The least size is the designed size (setMinimumSize), so the window snaps back to
    // it when shrunk.
    Memo1->resize(width() - 15, height() - 95);
    // The bar takes the bottom 23 pixels; at the designed 600 by 450 the memo keeps the 585 by 355
    // the constructor gave it.
    StatusBar1->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
    int version = std::max(VERBAR, Panel2->sizeHint().width());
    int middle = width() - kPanelWidth - version;
    Panel1->setGeometry(kPanelWidth, 0, middle, kStatusHeight);
    Panel2->setGeometry(kPanelWidth + middle, 0, width() - kPanelWidth - middle, kStatusHeight);
}

void Tfm_About::WebLink() {
    tal_dialogs::OpenUrl(ToQt(MakerWebAddress()));
}

void Tfm_About::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
    // The whole text shows in any face: a taller one makes the window taller.
    GiveTextHeight(Memo1);
}

void Tfm_About::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

bool Tfm_About::eventFilter(QObject* watched, QEvent* event) {
    bool click = event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    // Only a left-button release over the logo or the link opens the page; the event then goes on
    // to QDialog::eventFilter either way.
    if (click && (watched == Logo || watched == lbLink))
        WebLink();
    return QDialog::eventFilter(watched, event);
}
