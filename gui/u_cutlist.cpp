#include "u_cutlist.h"

#include "tal_dialogs.h"
#include "tal_elidelabel.h"
#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "tal_textroom.h"
#include "u_binutils.h"
#include "u_binutils_qt.h"
#include "u_buying.h"
#include "u_length_refusal.h"
#include "u_length_text.h"
#include "u_packet_export.h"

#include "u_units_menu.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace {

constexpr QSize kDesignSize(645, 565);
constexpr int kMostFontPixels = 16;
constexpr int kLabelGap = 4;
constexpr int kEditHeight = 23;
// A result's caption reaches from its column to the next one, less the gap between labels.
constexpr int kCaptionWidth = 127 - kLabelGap;
const QColor kRed(255, 0, 0);
const QColor kBrightGreen(0, 255, 0);
const QString kZeroRefusal = "Cannot have a zero or null value - please try again";
const QString kRequired = "Required field";

bool IsBlank(const QString& text) {
    return TrimBlanks(FromQt(text)).empty();
}

bool IsZero(const QString& text) {
    return TrimBlanks(FromQt(text)) == "0";
}

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

// The headings of the rows of the Detailed Specifications, left of their fields.
struct SpecHeading {
    const char* name;
    const char* caption;
    QPoint place;
};
const SpecHeading kSpecHeadings[] = {
    {"lbDetBinDim", "Bin Dimensions", {48, 43}},
    {"lbDetBinCon", "Bin Construction", {44, 94}},
    {"lbDetDivCon", "Divider Construction\r\n        (optional)", {29, 140}},
    {"lbDetBatCon", "Batten Construction\r\n        (optional)", {33, 190}},
};

// The fields of the Detailed Specifications, in tab order: each edit with its label.
struct SpecField {
    const char* name;
    QRect place;
    const char* labelName;
    const char* caption;
    QPoint labelPlace;
    const char* hint;
    // The captions repeat from group to group; a screen reader reads the group too.
    const char* accessibleName;
    // What a message calls the measurement the edit holds; nullptr for a material.
    const char* measurement;
};
const SpecField kSpecFields[] = {
    {"edBinHigh",
     {232, 40, 50, kEditHeight},
     "lbDetBinHigh",
     "Height:",
     {190, 43},
     "Bin Height:\r\n\r\nEnter a Measurement (required)",
     "Bins: Height",
     "bin height"},
    {"edBinDeep",
     {431, 40, 50, kEditHeight},
     "lbDetBinDeep",
     "Depth:",
     {393, 43},
     "Bin Depth:\r\n\r\nEnter a Measurement (required)",
     "Bins: Depth",
     "bin depth"},
    {"edBinMat",
     {232, 90, 120, kEditHeight},
     "lbDetBinMat",
     "Material:",
     {183, 94},
     "Bin Material:\r\n\r\nFree-Form Text (required)",
     "Bins: Material",
     nullptr},
    {"edBinThk",
     {432, 90, 50, kEditHeight},
     "lbDetBinThick",
     "Thickness:",
     {374, 94},
     "Material Thickness:\r\n\r\nEnter a Measurement (required)",
     "Bins: Thickness",
     "bin thickness"},
    {"edDivMat",
     {232, 140, 120, kEditHeight},
     "lbDetDivMat",
     "Material:",
     {183, 143},
     "Divider Material:\r\n\r\nFree-Form Text (optional)",
     "Dividers: Material",
     nullptr},
    {"edDivThk",
     {431, 140, 50, kEditHeight},
     "lbDetDivThick",
     "Thickness:",
     {374, 143},
     "Divider Thickness:\r\n\r\nEnter a Measurement (optional but required if a Material "
     "was entered)",
     "Dividers: Thickness",
     "divider thickness"},
    {"edBatMat",
     {232, 190, 120, kEditHeight},
     "lbDetBatMat",
     "Material:",
     {183, 193},
     "Batten Material:\r\n\r\nFree-Form Text (optional)",
     "Battens: Material",
     nullptr},
    {"edBatThk",
     {431, 190, 50, kEditHeight},
     "lbDetBatThick",
     "Thickness:",
     {374, 193},
     "Batten Thickness:\r\n\r\nEnter a Measurement (optional but required if a Material "
     "was entered)",
     "Battens: Thickness",
     "batten thickness"},
};

// The field of the Detailed Specifications that the edit shows.
const SpecField& FieldOf(const QLineEdit* edit) {
    const SpecField* field =
        std::find_if(std::begin(kSpecFields), std::end(kSpecFields),
                     [edit](const SpecField& f) { return edit->objectName() == f.name; });
    Q_ASSERT(field != std::end(kSpecFields));
    return *field;
}

// Whether the edit holds text that a calculation in `units` can use: a material, or a
// measurement that reads as a length. A measurement that cannot be read is answered
// before any list changes, so that no list ever shows it.
bool CanBeCalculated(const QLineEdit* edit, Units units) {
    return FieldOf(edit).measurement == nullptr || IsLengthText(FromQt(edit->text()), units);
}

QString UnreadableMessage(const QLineEdit* edit) {
    return QString("The %1 \"%2\" is not a tape measurement")
        .arg(FieldOf(edit).measurement, edit->text().trimmed());
}

QSize LabelSize(const QString& caption, const QFont& font) {
    QLabel probe(caption);
    probe.setFont(font);
    return probe.sizeHint();
}

// Millimetres with their mark ("152.4 mm") are wider than tape text: in millimetres a
// measurement edit is wider, and the edits of the right-hand column start further left, as
// far as their labels leave room beside the material edits.
constexpr int kMetricEditWidth = 74;
constexpr int kMetricRightColumn = 421;

// Where a field's edit sits in `units` as designed.
QRect EditPlace(const SpecField& field, Units units) {
    if (units == Units::Inches || field.measurement == nullptr)
        return field.place;
    int left = field.place.x() > kMetricRightColumn ? kMetricRightColumn : field.place.x();
    return {left, field.place.y(), kMetricEditWidth, field.place.height()};
}

// A field's label sits at its design place, or further left when it would reach its edit.
QRect LabelPlace(const SpecField& field, QSize size, QRect edit) {
    QRect label(field.labelPlace, size);
    int right = edit.x() - kLabelGap;
    if (label.right() >= right)
        label.moveRight(right - 1);
    return label;
}

// Whether the label of `field`, beside its edit at `edit`, keeps clear of the headings and
// of the other edits at their designed places in this face and these units.
bool LabelClear(const SpecField& field, QRect edit, const QFont& font, Units units) {
    QRect label = LabelPlace(field, LabelSize(field.caption, font), edit);
    QRect withGaps = label.adjusted(-kLabelGap, 0, kLabelGap, 0);
    for (const SpecHeading& heading : kSpecHeadings)
        if (withGaps.intersects({heading.place, LabelSize(heading.caption, Bold(font))}))
            return false;
    for (const SpecField& other : kSpecFields)
        if (withGaps.intersects(EditPlace(other, units)))
            return false;
    return true;
}

// Whether every label of the Detailed Specifications keeps clear of the headings and the edits
// in this face and these units.
bool SpecsFit(const QFont& font, Units units) {
    return std::all_of(std::begin(kSpecFields), std::end(kSpecFields), [&](const SpecField& field) {
        return LabelClear(field, EditPlace(field, units), font, units);
    });
}

// The window is designed for a face whose lines are 16 pixels high. Other faces get the
// largest size, at most 16 pixels, at which the Detailed Specifications keep their layout
// and the lines are no higher, so that the lists show as many lines as designed.
int FittingPixelSize(QFont font) {
    for (int pixels = kMostFontPixels;; --pixels) {
        font.setPixelSize(pixels);
        bool fits = QFontMetrics(font).lineSpacing() <= kMostFontPixels &&
                    SpecsFit(font, Units::Inches) && SpecsFit(font, Units::Millimetres);
        if (pixels <= 8 || fits)
            return pixels;
    }
}

// A field too narrow for its whole value in this face begins its hint with the value.
void ShowWholeValue(QLineEdit* edit) {
    QString hint = FieldOf(edit).hint;
    if (TextShortfall(edit).width() > 0)
        hint = edit->text() + "\r\n\r\n" + hint;
    edit->setToolTip(hint);
}

// The right edge of the edits of the right-hand column: inside the panel's frame.
constexpr int kSpecsRight = 496;

// Where a measurement edit sits in its face: as wide as the longest measurement of `units`
// needs, as far as its label keeps clear of the rest at this face's size; one of the
// right-hand column grows to the left.
QRect WidePlace(const SpecField& field, QLineEdit* edit, Units units) {
    QRect place = EditPlace(field, units);
    if (field.measurement == nullptr)
        return place;
    QLineEdit probe(ToQt(LongestMeasurementText(units)));
    probe.setFont(edit->font());
    probe.resize(0, kEditHeight);
    for (int width = TextShortfall(&probe).width(); width > place.width(); --width) {
        QRect wide(place.topLeft(), QSize(width, place.height()));
        if (wide.right() >= kSpecsRight)
            wide.moveRight(kSpecsRight - 1);
        if (LabelClear(field, wide, edit->font(), units))
            return wide;
    }
    return place;
}

QFrame* MakePanel(QWidget* parent, const QString& name, QRect place) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(place);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, QPoint place,
                  bool bold = false) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    if (bold)
        label->setFont(Bold(label->font()));
    label->move(place);
    label->adjustSize();
    return label;
}

// The caption of a result: bold, two lines high, as wide as its column, and cut short
// rather than run into the next column.
TElideLabel* MakeCaption(QWidget* parent, const QString& name, const QString& caption,
                         QPoint place) {
    auto* label = new TElideLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(Bold(label->font()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for two lines, the list's name over its material, as the face sets them apart.
    QFontMetrics metrics = label->fontMetrics();
    label->setGeometry(place.x(), place.y(), kCaptionWidth,
                       metrics.lineSpacing() + metrics.height());
    return label;
}

} // namespace

Tfm_CutList::Tfm_CutList(CurrentProject& project)
    : TCommonForm("fm_CutList", "MyStatusBar", kDesignSize), project(project) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font = client->font();
    font.setPixelSize(FittingPixelSize(font));
    client->setFont(font);
    BuildMenu();
    BuildOrderPanel();
    BuildSpecsPanel();
    BuildWarnPanel();
    BuildCutListPanel();
    FormCreate();
    // A taller face than the window was drawn for pushes the panels down.
    KeepBelow(client->findChild<QLabel*>("lbProj"), client->findChild<QWidget*>("pnOrder")->y());
}

Tfm_CutList::~Tfm_CutList() {
    // The edits lose the focus while they are destroyed; no exit handler may run then.
    for (QLineEdit* edit : SpecEdits())
        edit->removeEventFilter(this);
}

std::array<QLineEdit*, 8> Tfm_CutList::SpecEdits() const {
    return {edBinHigh, edBinDeep, edBinMat, edBinThk, edDivMat, edDivThk, edBatMat, edBatThk};
}

void Tfm_CutList::FormCreate() {
    setWindowTitle(ToQt(AppName() + " - Part 2: Detailed Specifications and CutList"));
    Status2->setToolTip(ToQt(COM_APPVERSION));
    client->setMinimumSize(kDesignSize);
    // A Cut List just opened has worked nothing out from the record: closing it saves.
    project.MarkUnsaved();
    ShowWarnColour();
}

void Tfm_CutList::BuildMenu() {
    QMenu* file = menuBar()->addMenu("File");
    AddPacketItems(file);
    file->addAction("Buying List...", this, &Tfm_CutList::miBuyingClick)->setObjectName("miBuying");
    file->addAction("Exit", this, &Tfm_CutList::close)->setObjectName("miExit");
    AddUnitsMenu(menuBar());
    QMenu* help = menuBar()->addMenu("Help");
    help->menuAction()->setObjectName("miHelp");
    AddHintsMenu(help);
    help->addAction("User Guide", this, &Tfm_CutList::miGuideClick)->setObjectName("miGuide");
    help->addAction("About", this, &Tfm_CutList::miAboutClick)->setObjectName("miAbout");
}

void Tfm_CutList::AddPacketItems(QMenu* file) {
    packetItems_ = {
        file->addAction("Print...", QKeySequence::Print, this, &Tfm_CutList::miPrintClick),
        file->addAction("Export PDF...", QKeySequence("Ctrl+Shift+P"), this,
                        &Tfm_CutList::miExportPdfClick),
        file->addAction("Export CSV...", QKeySequence("Ctrl+Shift+C"), this,
                        &Tfm_CutList::miExportCsvClick),
    };
    packetItems_[0]->setObjectName("miPrint");
    packetItems_[1]->setObjectName("miExportPdf");
    packetItems_[2]->setObjectName("miExportCsv");
    file->addSeparator();
}

void Tfm_CutList::BuildOrderPanel() {
    auto* lbProj = MakeLabel(client, "lbProj", "Project:", {8, 3});
    lbProj->setFont(Bold(QApplication::font()));
    lbProj->adjustSize();
    int projectLeft = std::max(57, lbProj->geometry().right() + kLabelGap);
    lbProject = new TElideLabel(QString(), client);
    lbProject->setObjectName("lbProject");
    lbProject->move(projectLeft, 3);
    lbProject->setFont(Bold(QApplication::font()));
    lbProject->setStyleSheet("QLabel { background: yellow; }");

    QFrame* pnOrder = MakePanel(client, "pnOrder", {0, 20, 145, 235});
    MakeLabel(pnOrder, "lbBins", "Bins Required", {24, 8}, true);
    QLabel* lbQty = MakeLabel(pnOrder, "lbQty", "Qty:", {28, 32});
    QLabel* lbWidth = MakeLabel(pnOrder, "lbWidth", "Width:", {72, 32});
    meQty = MakeMemo(pnOrder, "meQty", {20, 48, 40, 177});
    meWidth = MakeMemo(pnOrder, "meWidth", {60, 48, 70, 177});
    lbQty->setBuddy(meQty);
    lbWidth->setBuddy(meWidth);
    // The two columns of the tally scroll together.
    QScrollBar* qtyBar = meQty->verticalScrollBar();
    QScrollBar* widthBar = meWidth->verticalScrollBar();
    connect(qtyBar, &QScrollBar::valueChanged, widthBar, &QScrollBar::setValue);
    connect(widthBar, &QScrollBar::valueChanged, qtyBar, &QScrollBar::setValue);
    meQty->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Tfm_CutList::BuildSpecsPanel() {
    QFrame* pnSpecs = MakePanel(client, "pnSpecs", {145, 20, 500, 235});
    MakeLabel(pnSpecs, "lbDetCaption", "Detailed Specifications", {175, 10}, true);
    for (const SpecHeading& heading : kSpecHeadings)
        MakeLabel(pnSpecs, heading.name, heading.caption, heading.place, true);

    QLineEdit** edits[] = {&edBinHigh, &edBinDeep, &edBinMat, &edBinThk,
                           &edDivMat,  &edDivThk,  &edBatMat, &edBatThk};
    QLineEdit* previous = nullptr;
    for (size_t i = 0; i < std::size(kSpecFields); ++i) {
        const SpecField& field = kSpecFields[i];
        QLineEdit* edit = MakeSpecEdit(pnSpecs, field.name, field.place, field.hint);
        *edits[i] = edit;
        edit->setAccessibleName(field.accessibleName);
        QLabel* label = MakeLabel(pnSpecs, field.labelName, field.caption, field.labelPlace);
        label->setBuddy(edit);
        if (previous != nullptr)
            setTabOrder(previous, edit);
        previous = edit;
    }
    // A material's name cannot be typed longer than its field.
    for (QLineEdit* material : {edBinMat, edDivMat, edBatMat})
        material->setMaxLength(static_cast<int>(TextField<20>::capacity));
    PlaceSpecFields(CurrentUnits());
}

void Tfm_CutList::PlaceSpecFields(Units units) {
    for (const SpecField& field : kSpecFields) {
        auto* edit = client->findChild<QLineEdit*>(field.name);
        auto* label = client->findChild<QLabel*>(field.labelName);
        edit->setGeometry(WidePlace(field, edit, units));
        label->setGeometry(LabelPlace(field, label->sizeHint(), edit->geometry()));
        ShowWholeValue(edit);
    }
}

QLineEdit* Tfm_CutList::MakeSpecEdit(QWidget* parent, const QString& name, QRect place,
                                     const QString& hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setAlignment(Qt::AlignCenter);
    edit->setToolTip(hint);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [edit] { ShowWholeValue(edit); });
    return edit;
}

void Tfm_CutList::BuildWarnPanel() {
    pnWarn = new QWidget(client);
    pnWarn->setObjectName("pnWarn");
    pnWarn->setGeometry(0, 255, 645, 32);
    pnWarn->setAutoFillBackground(true);
    btnDoCalcs = new QPushButton("Click here to Display or Refresh the Cutting Lists", pnWarn);
    btnDoCalcs->setObjectName("btnDoCalcs");
    btnDoCalcs->setGeometry(3, 3, 639, 25);
    btnDoCalcs->setFont(Bold(btnDoCalcs->font()));
    btnDoCalcs->setFocusPolicy(Qt::ClickFocus);
    connect(btnDoCalcs, &QPushButton::clicked, this, &Tfm_CutList::btnDoCalcsClick);
    // The keys that refresh a view elsewhere on the desktop press the button too.
    btnDoCalcs->setToolTip("Display or Refresh the Cutting Lists\r\n\r\nKeys: F5 or Ctrl+R");
    auto* recalculate = new QAction(this);
    recalculate->setObjectName("acRecalculate");
    recalculate->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence("Ctrl+R")});
    connect(recalculate, &QAction::triggered, btnDoCalcs, &QPushButton::click);
    addAction(recalculate);
    // The window opens with the focus on the button, so that no edit is left before the
    // edits are loaded.
    btnDoCalcs->setFocus();
}

void Tfm_CutList::BuildCutListPanel() {
    pnCutList = MakePanel(client, "pnCutList", {0, 284, 645, 235});
    struct Output {
        TElideLabel*& label;
        const char* labelName;
        const char* caption;
        QPoint place;
    };
    const Output outputs[] = {
        {lbSide, "lbSide", "Side", {6, 6}},
        {lbBatMat, "lbBatMat", "Batten Material", {391, 6}},
        {lbBattenW, "lbBattenW", "Batten (Wall)", {518, 6}},
        {lbFront, "lbFront", "Front", {6, 69}},
        {lbBack, "lbBack", "Back", {134, 69}},
        {lbBase, "lbBase", "Base", {264, 69}},
        {lbDivider, "lbDivider", "Divider", {391, 69}},
        {lbBattenB, "lbBattenB", "Batten (Bin)", {518, 69}},
    };
    for (const Output& output : outputs)
        output.label = MakeCaption(pnCutList, output.labelName, output.caption, output.place);

    edSide = MakeOutputEdit(pnCutList, "edSide", {6, 38});
    edBatStock = MakeOutputEdit(pnCutList, "edBatStock", {391, 38});
    edBattenW = MakeOutputEdit(pnCutList, "edBattenW", {518, 38});
    meFront = MakeMemo(pnCutList, "meFront", {6, 100, 120, 130});
    meBack = MakeMemo(pnCutList, "meBack", {134, 100, 120, 130});
    meBase = MakeMemo(pnCutList, "meBase", {264, 100, 120, 130});
    meDivider = MakeMemo(pnCutList, "meDivider", {391, 100, 120, 130});
    meBattenB = MakeMemo(pnCutList, "meBattenB", {518, 100, 120, 130});

    const std::pair<TElideLabel*, QWidget*> buddies[] = {
        {lbSide, edSide}, {lbBatMat, edBatStock}, {lbBattenW, edBattenW}, {lbFront, meFront},
        {lbBack, meBack}, {lbBase, meBase},       {lbDivider, meDivider}, {lbBattenB, meBattenB},
    };
    for (const auto& [label, output] : buddies) {
        label->setBuddy(output);
        output->setAccessibleName(label->Caption());
    }
    // The captions take the room down to their outputs: a face may draw its glyphs below
    // the lines it measures. Two lines of captions in a taller face push the outputs down.
    for (TElideLabel* label : {lbSide, lbBatMat, lbBattenW})
        label->resize(label->width(), std::max(label->height(), edSide->y() - label->y()));
    for (TElideLabel* label : {lbFront, lbBack, lbBase, lbDivider, lbBattenB})
        label->resize(label->width(), std::max(label->height(), meFront->y() - label->y()));
    KeepBelow(lbSide, edSide->y());
    KeepBelow(lbFront, meFront->y());
}

// The outputs show results only: they take no focus and no typing, yet screen readers
// can read them.
QLineEdit* Tfm_CutList::MakeOutputEdit(QWidget* parent, const QString& name, QPoint place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place.x(), place.y(), 120, kEditHeight);
    edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QTextEdit* Tfm_CutList::MakeMemo(QWidget* parent, const QString& name, QRect place) {
    auto* memo = new QTextEdit(parent);
    memo->setObjectName(name);
    memo->setGeometry(place);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setAcceptRichText(false);
    // One line per row of the list: a long line scrolls rather than wraps.
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::NoWrap);
    memo->document()->setDefaultTextOption(centred);
    memo->setLineWrapMode(QTextEdit::NoWrap);
    MarkAsList(memo);
    return memo;
}

// ---- Activation, resizing, closing -----------------------------------------------

void Tfm_CutList::FormActivate() {
    // A name too long for the window ends in an ellipsis at the margin that the "Project:"
    // caption keeps on the left, the whole name the hint.
    lbProject->SetCaptionWithin(ToQt(project.COM_PRJNAME), client->width() - 8);
    SetHints(miShow, miHide, HintsShown());
    shownUnits_ = CurrentUnits();
    PlaceSpecFields(shownUnits_);
    ShowBins();
    ShowSpecs();
    btnDoCalcs->setFocus();
}

void Tfm_CutList::ShowSpecs() {
    const COM_BINREC& record = project.COM_BINDATA;
    edBinMat->setText(ToQt(record.COM_BINMAT.text()));
    edDivMat->setText(ToQt(record.COM_DIVMAT.text()));
    edBatMat->setText(ToQt(record.COM_BATMAT.text()));
    for (const auto& [edit, field] : MeasurementFields())
        edit->setText(ToQt(MeasurementShown(field->text(), shownUnits_)));
}

std::array<std::pair<QLineEdit*, const TextField<10>*>, 5> Tfm_CutList::MeasurementFields() {
    const COM_BINREC& record = project.COM_BINDATA;
    return {{{edBinThk, &record.COM_BINTHK},
             {edBinHigh, &record.COM_BINHIGH},
             {edBinDeep, &record.COM_BINDEEP},
             {edDivThk, &record.COM_DIVTHK},
             {edBatThk, &record.COM_BATTHK}}};
}

void Tfm_CutList::UnitsChanged() {
    Units was = shownUnits_;
    shownUnits_ = CurrentUnits();
    if (shownUnits_ == was)
        return;
    PlaceSpecFields(shownUnits_);
    // A field that shows its record is shown from the record again, so that a length
    // reads back exactly in the units it was typed in; a length typed and not yet stored
    // is converted. Nothing is stored.
    for (const auto& [edit, field] : MeasurementFields()) {
        std::string text = FromQt(edit->text());
        if (ShowsStored(text, field->text(), was))
            edit->setText(ToQt(MeasurementShown(field->text(), shownUnits_)));
        else if (IsLengthText(text, was))
            edit->setText(ToQt(MeasurementText(ReadLength(text, was), shownUnits_)));
    }
    ShowBins();
    std::array<QLineEdit*, 8> edits = SpecEdits();
    bool calculable = std::all_of(edits.begin(), edits.end(), [this](const QLineEdit* edit) {
        return CanBeCalculated(edit, shownUnits_);
    });
    if (!calculated_.empty() && calculable)
        ShowLists();
}

void Tfm_CutList::FormResize() {
    int height = client->height();
    pnCutList->resize(pnCutList->width(), height - 328);
    for (QTextEdit* memo : {meFront, meBack, meBase, meDivider, meBattenB})
        memo->resize(memo->width(), height - 435);
    AdjustStatusBar();
}

bool Tfm_CutList::FormCloseQuery() {
    FocusButton();
    if (!project.Saved())
        project.SaveRecord();
    return true;
}

// ---- Leaving the detail edits ---------------------------------------------

bool Tfm_CutList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut || inExitHandler_ || ExitHandlerOf(watched) == nullptr)
        return TCommonForm::eventFilter(watched, event);
    // Only a move of the focus inside the window leaves an edit; a box, a menu or another
    // window taking the focus for a while does not.
    Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return TCommonForm::eventFilter(watched, event);
    // The edit finishes losing the focus first, so that its handler may give the focus
    // back to it.
    watched->event(event);
    RunExitHandler(watched);
    return true;
}

Tfm_CutList::ExitHandler Tfm_CutList::ExitHandlerOf(const QObject* control) const {
    const std::pair<const QLineEdit*, ExitHandler> handlers[] = {
        {edBinHigh, &Tfm_CutList::edBinHighExit}, {edBinDeep, &Tfm_CutList::edBinDeepExit},
        {edBinMat, &Tfm_CutList::edBinMatExit},   {edBinThk, &Tfm_CutList::edBinThkExit},
        {edDivMat, &Tfm_CutList::edDivMatExit},   {edDivThk, &Tfm_CutList::edDivThkExit},
        {edBatMat, &Tfm_CutList::edBatMatExit},   {edBatThk, &Tfm_CutList::edBatThkExit},
    };
    for (const auto& [edit, handler] : handlers)
        if (edit == control)
            return handler;
    return nullptr;
}

void Tfm_CutList::RunExitHandler(const QObject* control) {
    ExitHandler handler = ExitHandlerOf(control);
    if (handler == nullptr)
        return;
    // The focus that a handler moves back to its edit leaves some other control, which
    // must not run a handler of its own.
    QScopedValueRollback<bool> running(inExitHandler_, true);
    (this->*handler)();
}

// Moves the focus to the button, so that the edit that had it runs its exit handler and
// its value is stored. A window that is not the active one gets no focus events, so
// there the handler is run directly.
void Tfm_CutList::FocusButton() {
    QWidget* left = focusWidget();
    btnDoCalcs->setFocus();
    if (!isActiveWindow() && left != btnDoCalcs)
        RunExitHandler(left);
}

void Tfm_CutList::edBinHighExit() {
    MeasurementExit(edBinHigh, project.COM_BINDATA.COM_BINHIGH, nullptr);
}

void Tfm_CutList::edBinDeepExit() {
    MeasurementExit(edBinDeep, project.COM_BINDATA.COM_BINDEEP, nullptr);
}

void Tfm_CutList::edBinThkExit() {
    MeasurementExit(edBinThk, project.COM_BINDATA.COM_BINTHK, nullptr);
}

void Tfm_CutList::edDivThkExit() {
    MeasurementExit(edDivThk, project.COM_BINDATA.COM_DIVTHK, edDivMat);
}

void Tfm_CutList::edBatThkExit() {
    MeasurementExit(edBatThk, project.COM_BINDATA.COM_BATTHK, edBatMat);
}

void Tfm_CutList::edBinMatExit() {
    if (IsBlank(edBinMat->text())) {
        Refuse(kRequired, edBinMat);
        return;
    }
    MaterialExit(edBinMat, project.COM_BINDATA.COM_BINMAT);
}

void Tfm_CutList::edDivMatExit() {
    MaterialExit(edDivMat, project.COM_BINDATA.COM_DIVMAT);
}

void Tfm_CutList::edBatMatExit() {
    MaterialExit(edBatMat, project.COM_BINDATA.COM_BATMAT);
}

// The edit holds no more characters than the field; a name whose letters take two or more
// bytes each may still be longer than the field, and is refused rather than cut.
void Tfm_CutList::MaterialExit(QLineEdit* edit, TextField<20>& field) {
    if (FromQt(edit->text()).size() > field.capacity) {
        Refuse(QString("\"%1\" is too long for the project, which holds names of up to %2 "
                       "bytes (a letter such as \u00e4 takes two).")
                   .arg(edit->text())
                   .arg(field.capacity),
               edit);
        return;
    }
    StoreIfChanged(edit, field, field.text());
}

// `material` is the material whose thickness the edit holds, which a zero refuses only
// when it is given; nullptr for a measurement that is always required.
void Tfm_CutList::MeasurementExit(QLineEdit* edit, TextField<10>& field,
                                  const QLineEdit* material) {
    TapeResult tape = EditTape(edit, shownUnits_);
    edit->setText(ToQt(tape.text));
    if (tape.refused)
        return;
    // A length whose text would be cut short on its way to the file is refused here.
    if (ReadLength(FromQt(edit->text()), shownUnits_) >
        LongestFieldLength(field.capacity, shownUnits_)) {
        Refuse(ToQt(FieldRefusalMessage(FromQt(edit->text()), field.capacity, shownUnits_)), edit);
        return;
    }
    bool required = material == nullptr || !IsBlank(material->text());
    if (required && IsZero(edit->text())) {
        Refuse(kZeroRefusal, edit);
        return;
    }
    StoreIfChanged(edit, field, MeasurementShown(field.text(), shownUnits_));
}

// `shown` is the record field as the edit shows it: an edit left as it was shown stores
// nothing.
template <size_t Capacity>
void Tfm_CutList::StoreIfChanged(const QLineEdit* edit, TextField<Capacity>& field,
                                 const std::string& shown) {
    std::string text = FromQt(edit->text());
    if (TrimBlanks(text) == TrimBlanks(shown))
        return;
    field.assign(text);
    project.MarkUnsaved();
    ShowWarnColour();
}

void Tfm_CutList::Refuse(const QString& message, QLineEdit* edit) {
    tal_dialogs::Message(message);
    edit->setFocus();
}

// ---- Calculating and saving ------------------------------------------------------

bool Tfm_CutList::EditsPass() {
    // Each field in turn, with the material that its zero needs to fail (none: always).
    const std::pair<QLineEdit*, const QLineEdit*> checks[] = {
        {edBinHigh, nullptr}, {edBinDeep, nullptr}, {edBinMat, nullptr}, {edBinThk, nullptr},
        {edDivMat, nullptr},  {edDivThk, edDivMat}, {edBatMat, nullptr}, {edBatThk, edBatMat},
    };
    for (const auto& [edit, material] : checks) {
        if (!CanBeCalculated(edit, shownUnits_)) {
            Refuse(UnreadableMessage(edit), edit);
            return false;
        }
        bool required = material == nullptr || !IsBlank(material->text());
        if (required && IsZero(edit->text())) {
            Refuse(kRequired, edit);
            return false;
        }
    }
    return true;
}

bool Tfm_CutList::btnDoCalcsClick() {
    FocusButton();
    if (!EditsPass())
        return false;
    ShowLists();
    project.SaveRecord();
    ShowWarnColour();
    std::string warning = ImpossibleSizesMessage(calculated_);
    if (!warning.empty())
        tal_dialogs::Message(ToQt(warning));
    return true;
}

void Tfm_CutList::UsePacketOfLists(std::function<void(const ShopPacket&)> use) {
    FocusButton();
    // Lists not saved are worked out first. A box of that calculation may close the window,
    // which saves the record, so its answer decides rather than whether the record is saved.
    if (!project.Saved() && !btnDoCalcsClick())
        return;
    // Saved lists, yet an edit may hold text that its exit handler refused to store.
    if (!EditsPass())
        return;
    ShowMakingPacket(true);
    packetWork_.Start([name = project.COM_PRJNAME,
                       today = FromQt(QDate::currentDate().toString("yyyy-MM-dd")), spec = Specs(),
                       rows = project.COM_BINDATA.COM_BINVALS, use = std::move(use),
                       this](std::stop_token stop) -> DetachedWork::Finish {
        std::optional<ShopPacket> packet;
        std::string refused;
        std::exception_ptr failure;
        try {
            packet = MakeShopPacketOfStoredStock(name, today, spec, rows, stop);
        } catch (const ConvertError& error) {
            refused = error.what();
        } catch (...) {
            failure = std::current_exception();
        }
        return [this, packet = std::move(packet), refused, failure, use] {
            ShowMakingPacket(false);
            if (failure)
                std::rethrow_exception(failure);
            if (packet)
                use(*packet);
            else
                tal_dialogs::Message(ToQt(refused));
        };
    });
}

void Tfm_CutList::ShowMakingPacket(bool making) {
    for (QAction* item : packetItems_)
        item->setEnabled(!making);
    if (making)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void Tfm_CutList::miPrintClick() {
    UsePacketOfLists([this](const ShopPacket& packet) { PreviewPacket(this, packet); });
}

void Tfm_CutList::miExportPdfClick() {
    UsePacketOfLists([this](const ShopPacket& packet) {
        ExportPacketAs(this, packet, PacketFormat::Pdf, project.COM_PATH);
    });
}

void Tfm_CutList::miExportCsvClick() {
    UsePacketOfLists([this](const ShopPacket& packet) {
        ExportPacketAs(this, packet, PacketFormat::Csv, project.COM_PATH);
    });
}

void Tfm_CutList::ShowWarnColour() {
    bool unsaved = !project.Saved();
    QPalette palette = pnWarn->palette();
    palette.setColor(QPalette::Window, unsaved ? kRed : kBrightGreen);
    pnWarn->setPalette(palette);
    // The colour, told to a screen reader.
    QString state = unsaved ? "Lists are not saved" : "Lists are up to date";
    pnWarn->setAccessibleDescription(state);
    btnDoCalcs->setAccessibleDescription(state);
}

// ---- The tally and the lists -----------------------------------------------------

void Tfm_CutList::ShowLists() {
    calculated_.clear();
    ShowSides();
    ShowFronts();
    ShowBacks();
    ShowBases();
    ShowDividers();
    ShowBatM();
    ShowBatW();
    ShowBatB();
}

void Tfm_CutList::ShowBins() {
    QStringList counts;
    QStringList widths;
    for (const TallyRow& row : Tally()) {
        counts.append(QString::number(row.count));
        widths.append(ToQt(row.width));
    }
    meQty->setPlainText(counts.join('\n'));
    meWidth->setPlainText(widths.join('\n'));
}

std::vector<TallyRow> Tfm_CutList::Tally() const {
    return BinsTally(project.COM_BINDATA.COM_BINVALS, shownUnits_);
}

SpecTexts Tfm_CutList::Specs() const {
    SpecTexts spec;
    spec.binHigh = FromQt(edBinHigh->text());
    spec.binDeep = FromQt(edBinDeep->text());
    spec.binMat = FromQt(edBinMat->text());
    spec.binThk = FromQt(edBinThk->text());
    spec.divMat = FromQt(edDivMat->text());
    spec.divThk = FromQt(edDivThk->text());
    spec.batMat = FromQt(edBatMat->text());
    spec.batThk = FromQt(edBatThk->text());
    spec.storedBinHigh = MeasurementShown(project.COM_BINDATA.COM_BINHIGH.text(), shownUnits_);
    spec.units = shownUnits_;
    return spec;
}

Plan Tfm_CutList::ThePlan() const {
    return ReadPlan(Specs(), project.COM_BINDATA.COM_BINVALS);
}

void Tfm_CutList::ShowSides() {
    Display(lbSide, edSide, SidesList(ThePlan(), shownUnits_));
}

void Tfm_CutList::ShowFronts() {
    Display(lbFront, meFront, FrontsList(ThePlan(), shownUnits_));
}

void Tfm_CutList::ShowBacks() {
    Display(lbBack, meBack, BacksList(ThePlan(), shownUnits_));
}

void Tfm_CutList::ShowBases() {
    Display(lbBase, meBase, BasesList(ThePlan(), shownUnits_));
}

void Tfm_CutList::ShowDividers() {
    Display(lbDivider, meDivider, DividersList(ThePlan(), shownUnits_));
}

void Tfm_CutList::ShowBatM() {
    Display(lbBatMat, edBatStock, BattenStockList(ThePlan(), shownUnits_).listing);
}

void Tfm_CutList::ShowBatW() {
    Display(lbBattenW, edBattenW, WallBattensList(ThePlan(), shownUnits_));
}

void Tfm_CutList::ShowBatB() {
    Display(lbBattenB, meBattenB, BinBattensList(ThePlan(), shownUnits_));
}

void Tfm_CutList::Display(TElideLabel* label, QLineEdit* output, const CutListing& listing) {
    label->SetCaption(ToQt(listing.caption));
    output->setText(listing.lines.empty() ? QString() : ToQt(listing.lines.front()));
    output->setCursorPosition(0);
    calculated_.push_back(listing);
}

void Tfm_CutList::Display(TElideLabel* label, QTextEdit* output, const CutListing& listing) {
    label->SetCaption(ToQt(listing.caption));
    QStringList lines;
    for (const std::string& line : listing.lines)
        lines.append(ToQt(line));
    output->setPlainText(lines.join('\n'));
    calculated_.push_back(listing);
}

void Tfm_CutList::miBuyingClick() {
    FocusButton();
    auto* window = new TfmBuying(this, [this] {
        return BuyingSource{Specs(), project.COM_BINDATA.COM_BINVALS};
    });
    window->show();
}
