/*
 * Runs the planning window: one pair of buttons per row of bins, COM_ROWS pairs in all. The ">"
 * button parses edValues into that row's widths in project.COM_BINDATA and marks the record
 * unsaved. The bar beside it is sized by BarWidths and captioned with the row's widths, and
 * clicking it loads that row back into the entry. The project file is read on activation while the
 * record is unread, and written back on close. shownEntry_ records which row the entry shows, so a
 * change of units can show it again. The cut list button opens Tfm_CutList over the same project.
 */
#include "u_layout.h"

#include "_common.h"
#include "tal_dialogs.h"
#include "tal_elidelabel.h"
#include "tal_numtext.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "tal_textroom.h"
#include "u_application.h"
#include "u_binutils_qt.h"
#include "u_cutlist.h"
#include "u_layout_rows.h"

#include "u_units_menu.h"

#include <QLabel>

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr QSize kDesignSize(450, 547);
// The client area may not shrink below this, which is wider than the designed size.
constexpr QSize kLeastSize(460, 545);
// Row i starts at 103 + 35·i; row 9 would run from 418 to 453, just above pWarn at 455.
constexpr int kRowTop = 103;
constexpr int kRowHeight = 35;
const QColor kSilver(192, 192, 192);
const QColor kLime(0, 255, 0);
const QString kBarHint = "Click to Edit the values from this Row";

// A size of 0 keeps the base font's size; callers set at most one of the two sizes.
QFont BoldFont(const QFont& base, int pointSize = 0, int pixelSize = 0) {
    QFont font = base;
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

// Without automatic fill, the Window colour of the palette would not be painted behind the widget.
void Paint(QWidget* widget, const QColor& background) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
}

} // namespace

Tfm_Layout::Tfm_Layout(CurrentProject& project)
    : TCommonForm("fm_Layout", "myStatusBar", kDesignSize), project(project) {
    setAttribute(Qt::WA_DeleteOnClose);
    BuildMenu();
    BuildControls();
    FormCreate();
    // A taller face than the window was drawn for pushes the controls down.
    KeepBelow(client->findChild<QLabel*>("lbProj"), Memo1->y());
    GiveTextHeight(Memo1);
}

void Tfm_Layout::FormCreate() {
    Status2->setToolTip(ToQt(COM_APPVERSION));
    setWindowTitle(ToQt(AppName() + " - Part 1: Plan up to 10 rows of bins..."));
    // The width that bars and entries fill: 30 less than the design width here, and FormResize
    // later uses the client width less 20.
    MAXBAR = static_cast<float>(kDesignSize.width() - 30);
    Memo1->resize(static_cast<int>(MAXBAR), Memo1->height());
    edValues->resize(static_cast<int>(MAXBAR), edValues->height());
    // AdjustPanels, called from here, needs MAXBAR set first.
    BuildRows();
    client->setMinimumSize(kLeastSize);
}

void Tfm_Layout::BuildMenu() {
    QMenu* file = menuBar()->addMenu("File");
    file->addAction("Exit", this, &Tfm_Layout::close)->setObjectName("miExit");
    AddUnitsMenu(menuBar());
    QMenu* help = menuBar()->addMenu("Help");
    help->menuAction()->setObjectName("miHelp");
    AddHintsMenu(help);
    help->addAction("User Guide", this, &Tfm_Layout::miGuideClick)->setObjectName("miGuide");
    help->addAction("About", this, &Tfm_Layout::miAboutClick)->setObjectName("miAbout");
}

void Tfm_Layout::BuildControls() {
    auto* lbProj = new QLabel("Project:", client);
    lbProj->setObjectName("lbProj");
    lbProj->setFont(BoldFont(lbProj->font()));
    lbProj->adjustSize();
    lbProj->move(8, 4);
    lbProject = new TElideLabel(QString(), client);
    lbProject->setObjectName("lbProject");
    lbProject->setFont(BoldFont(lbProject->font()));
    Paint(lbProject, Qt::yellow);
    // The value starts at 57, or 4 pixels past the caption when a wider bold face pushes the
    // caption further right.
    lbProject->move(std::max(57, lbProj->x() + lbProj->width() + 4), 4);

    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, 20, 430, 55);
    Memo1->setFont(BoldFont(Memo1->font()));
    Memo1->setPlainText("For a row of bins, enter their widths separated by commas.\n"
                        "Click the > button to apply the values to the matching row.\n"
                        "Edit a row by clicking anywhere on a row.");
    Memo1->setToolTip("Instructions:");
    // Disabled, the instructions cannot be edited or take the focus.
    Memo1->setEnabled(false);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    edValues = new QLineEdit(client);
    edValues->setObjectName("edValues");
    edValues->setGeometry(8, 80, 430, 23);
    edValues->setToolTip("For a Row of Bins:\r\n\r\n"
                         "Enter a set of Measurements (separated by commas)");
    edValues->setAccessibleName("Widths of one row of bins, separated by commas");

    pWarn = new QWidget(client);
    pWarn->setObjectName("pWarn");
    pWarn->setGeometry(5, 455, 436, 42);
    Paint(pWarn, kLime);
    btnCutList = new QPushButton("Click here to view the Cut List", pWarn);
    btnCutList->setObjectName("btnCutList");
    btnCutList->setGeometry(3, 4, 430, 35);
    btnCutList->setFont(BoldFont(btnCutList->font(), 0, 16));
    // Click focus keeps the button out of the tab order.
    btnCutList->setFocusPolicy(Qt::ClickFocus);
    connect(btnCutList, &QPushButton::clicked, this, &Tfm_Layout::btnCutListClick);
}

void Tfm_Layout::BuildRows() {
    for (int i = 0; i < COM_ROWS; ++i) {
        int top = kRowTop + kRowHeight * i;
        QPushButton* bar = new QPushButton(client);
        bar->setObjectName(QString("Bin%1").arg(i));
        bar->setGeometry(28, top, 20, kRowHeight);
        bar->setFont(BoldFont(bar->font(), 10));

        // Each button captures its own row index by value.
        connect(bar, &QPushButton::clicked, this, [this, i] { PanelClick(i); });
        P[i] = bar;

        QPushButton* apply = new QPushButton(">", client);
        apply->setObjectName(QString("edBtn%1").arg(i));
        apply->setGeometry(8, top, 20, kRowHeight);
        apply->setFont(BoldFont(apply->font(), 12));
        apply->setToolTip("Apply the input values (from above) to this Row");
        apply->setAccessibleName(QString("Apply to row %1").arg(i + 1));
        connect(apply, &QPushButton::clicked, this, [this, i] { ApplyClick(i); });
        B[i] = apply;
    }
    AdjustPanels();
}

void Tfm_Layout::FormActivate() {
    // A name too long for the window ends in an ellipsis at the margin that the "Project:"
    // caption keeps on the left, the whole name the hint.
    lbProject->SetCaptionWithin(ToQt(project.COM_PRJNAME), client->width() - 8);
    SetHints(miShow, miHide, HintsShown());
    // Only the first activation reads the file; a later one, such as returning from the Cut List,
    // keeps the record already in memory.
    if (project.Record() == RecordState::Unread) {
        try {
            project.OpenProjectFile();
        } catch (const std::exception& error) {
            // Nothing can be planned without the record: report it and close, writing
            // nothing over a file that was not read.
            TApplication::ReportError(this, error);
            close();
            return;
        }
    }
    // Each activation starts with an empty entry that is tied to no row.
    edValues->clear();
    shownEntry_.reset();
    AdjustPanels();
}

void Tfm_Layout::FormResize() {
    MAXBAR = static_cast<float>(client->width() - 20);
    int width = static_cast<int>(MAXBAR);
    Memo1->resize(width, Memo1->height());
    edValues->resize(width, edValues->height());
    btnCutList->resize(width, btnCutList->height());
    // Six wider than the button, leaving 3 pixels each side to match its x of 3.
    pWarn->resize(btnCutList->width() + 6, pWarn->height());
    AdjustPanels();
    AdjustStatusBar();
}

void Tfm_Layout::AdjustPanels() {
    // Until BuildRows has filled P there are no bars to size.
    if (P[0] == nullptr)
        return;
    std::array<int, COM_ROWS> widths = BarWidths(project.COM_BINDATA.COM_BINVALS, MAXBAR);
    for (int r = 0; r < COM_ROWS; ++r) {
        QPushButton* bar = P[r];
        QString caption = ToQt(RowCaption(project.COM_BINDATA.COM_BINVALS[r], CurrentUnits()));
        bar->resize(widths[r], bar->height());
        bar->setAccessibleName(caption.isEmpty() ? QString("Row %1").arg(r + 1)
                                                 : QString("Row %1: %2").arg(r + 1).arg(caption));
        // A bar for a row without bins has width 0 and is hidden.
        bar->setVisible(widths[r] > 0);
        // The colours' style sheet sets the room inside the bar's border.
        SetBarColour(bar, widths[r] > 0);
        ShowBarCaption(bar, caption);
    }
}

// A caption too long for its bar ends in an ellipsis, and the bar's hint then begins with
// the whole caption; a bar too short for the ellipsis alone grows to hold it.
void Tfm_Layout::ShowBarCaption(QPushButton* bar, const QString& caption) {
    bar->setText(caption);
    // The caption's width minus this shortfall is the room for text: a caption 120 wide with a
    // shortfall of 40 is elided to 80.
    int over = TextShortfall(bar).width();
    bool cut = over > 0 && bar->width() > 0; // a row without bins shows no bar
    bar->setToolTip(cut ? caption + "\n\n" + kBarHint : kBarHint);
    if (!cut)
        return;
    QFontMetrics metrics = bar->fontMetrics();
    QString shown =
        metrics.elidedText(caption, Qt::ElideRight, metrics.horizontalAdvance(caption) - over);
    // When not even the ellipsis fits, elidedText returns an empty string and a lone ellipsis is
    // shown; the resize that follows widens the bar to hold it.
    bar->setText(shown.isEmpty() ? QString(QChar(0x2026)) : shown);
    bar->resize(bar->width() + TextShortfall(bar).width(), bar->height());
}

void Tfm_Layout::SetBarColour(QPushButton* bar, bool drawn) {
    QColor fill = drawn ? palette().color(QPalette::Highlight) : kSilver;
    QColor text = drawn ? palette().color(QPalette::HighlightedText) : Qt::black;
    QString style = QString("QPushButton { background: %1; color: %2; border: 2px outset %1; }"
                            "QPushButton:focus { border: 2px dotted %2; }")
                        .arg(fill.name(), text.name());
    // A new style sheet restyles the bar: only a change of colour sets one.
    if (bar->styleSheet() != style)
        bar->setStyleSheet(style);
}

void Tfm_Layout::ApplyClick(int row) {
    Units units = CurrentUnits();
    AppliedRow applied = ApplyRowEntry(FromQt(edValues->text()), units);
    // The row's widths are replaced outright by what was accepted; each refused item is reported
    // separately.
    project.COM_BINDATA.COM_BINVALS[row] = applied.widths;
    project.MarkUnsaved();
    for (const std::string& item : applied.refused)
        ShowTapeRefusal(edValues, item, units);
    // The entry is rewritten from the stored widths rather than from the typed text, so refused
    // items leave it.
    ShowEntry({row, false, {}});
    AdjustPanels();
    // Told over the row as it now stands.
    if (std::string leftOut = LeftOutMessage(applied); !leftOut.empty())
        tal_dialogs::Message(ToQt(leftOut));
    // Ready for the next row: typing replaces the entry.
    edValues->setFocus();
    edValues->selectAll();
}

void Tfm_Layout::PanelClick(int row) {
    // Loads the entry from the bar's caption instead of from the raw widths.
    ShowEntry({row, true, {}});
}

void Tfm_Layout::ShowEntry(ShownEntry entry) {
    const BinRow& widths = project.COM_BINDATA.COM_BINVALS[entry.row];
    Units units = CurrentUnits();
    std::string text = entry.fromCaption ? EntryFromCaption(RowCaption(widths, units))
                                         : RowEntryText(widths, units);
    entry.text = ToQt(text);
    edValues->setText(entry.text);
    // The text is remembered so UnitsChanged can tell whether the user has typed over it since.
    shownEntry_ = entry;
}

void Tfm_Layout::UnitsChanged() {
    AdjustPanels();
    // The widths of a row that the entry shows follow the units; what the user typed stays.
    if (shownEntry_ && edValues->text() == shownEntry_->text)
        ShowEntry(*shownEntry_);
}

void Tfm_Layout::btnCutListClick() {
    // Bins are judged by the bars' captions: a row whose caption is empty counts as having none.
    bool anyBins =
        std::any_of(P.begin(), P.end(), [](QPushButton* bar) { return !bar->text().isEmpty(); });
    if (!anyBins) {
        tal_dialogs::Message("No bins in the Plan!");
        edValues->setFocus();
        return;
    }
    RunModalChild(new Tfm_CutList(project));
}

bool Tfm_Layout::FormCloseQuery() {
    // A failure reaches the trap and keeps the window open; the next close tries again.
    if (project.Record() == RecordState::Held && !TrimBlanks(project.COM_PRJFILE).empty())
        project.WriteAndClose();
    return true;
}
