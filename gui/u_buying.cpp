#include "u_buying.h"

#include "tal_dialogs.h"
#include "tal_except.h"
#include "tal_scr.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "tal_textroom.h"
#include "u_length_text.h"
#include "u_money_qt.h"
#include "u_sheet_drawing.h"
#include "u_sheet_names.h"
#include "u_stock_drawing.h"
#include "u_stock_layout.h"
#include "u_stock_on_hand.h"
#include "u_stock_on_sale.h"
#include "u_stock_settings.h"
#include "u_units_menu.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>
#include <map>
#include <utility>

namespace {

constexpr qreal kHeadingHeight = 24;

// The sheets of every material, then the batten boards, one below the other.
class BuyingDiagram : public QWidget {
public:
    explicit BuyingDiagram(const BuyingList& list) : list_(list) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qCeil(Height(width - 2.0)); }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

    // The list changed: lays the diagram out again and draws it.
    void Changed() {
        drawings_.clear();
        drawnWidth_ = -1;
        updateGeometry();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        qreal width = this->width() - 2.0;
        qreal top = 0;
        for (const MaterialDrawing& drawing : Drawings(width)) {
            drawing.Draw(painter, QPointF(1, top));
            top += drawing.Height();
        }
        if (list_.battenMaterial.empty())
            return;
        painter.setPen(Qt::black);
        // With no board bought the heading says why.
        std::string heading =
            list_.battens.boards.empty()
                ? BoardsToBuyText(list_, LocaleMoneyText)
                : list_.battenMaterial + " batten boards: " + StockSizesText(list_.battenCost);
        painter.drawText(QRectF(1, top, width, kHeadingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         ToQt(heading));
        top += kHeadingHeight;
        qreal height = BattenBoardsHeight(list_.battens, list_.tooLongBattens, width);
        DrawBattenBoards(painter, QRectF(1, top, width, height), list_.battens,
                         list_.tooLongBattens, list_.units, list_.cutting.keepBoard);
    }

private:
    qreal Height(qreal width) const {
        qreal height = 0;
        for (const MaterialDrawing& drawing : Drawings(width))
            height += drawing.Height();
        if (!list_.battenMaterial.empty())
            height +=
                kHeadingHeight + BattenBoardsHeight(list_.battens, list_.tooLongBattens, width);
        return height + 2;
    }

    // The sheets of each material drawn `width` wide, kept until the width or the list
    // changes: the layout asks for the height at a width again and again.
    const std::vector<MaterialDrawing>& Drawings(qreal width) const {
        if (width != drawnWidth_) {
            drawings_.clear();
            for (const MaterialSheets& material : list_.sheetGoods)
                drawings_.emplace_back(material, list_.cutting, font(), this, width,
                                       std::numeric_limits<qreal>::max());
            drawnWidth_ = width;
        }
        return drawings_;
    }

    const BuyingList& list_;
    mutable std::vector<MaterialDrawing> drawings_;
    mutable qreal drawnWidth_ = -1;
};

QLineEdit* MakeSettingEdit(const QString& name, const QString& accessibleName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setMaximumWidth(80);
    return edit;
}

// The stock of each size with its price and cost, when it has a price.
QStringList PricedStockLines(const MaterialCost& cost) {
    QStringList lines;
    for (const StockToBuy& stock : cost.stock)
        if (stock.priceCents)
            lines << "    " + ToQt(StockToBuyText(stock, cost.unit, LocaleMoneyText));
    return lines;
}

// What sheets and boards on sale are written as, in `units` and the locale's money.
QString SheetsExample(Units units) {
    const std::vector<SheetOffer> inches{{{24 * 64, 48 * 64}, 950}, {{48 * 64, 96 * 64}, 1600}};
    const std::vector<SheetOffer> millimetres{{{6100, 12200}, 1400}, {{12200, 24400}, 4500}};
    return ToQt(
        SheetOffersText(units == Units::Inches ? inches : millimetres, units, LocaleMoneyFormat()));
}

QString BoardsExample(Units units) {
    const std::vector<BoardOffer> inches{{96 * 64, 820}, {120 * 64, 1090}};
    const std::vector<BoardOffer> millimetres{{24400, 650}, {30500, 820}};
    return ToQt(
        BoardOffersText(units == Units::Inches ? inches : millimetres, units, LocaleMoneyFormat()));
}

// The text of a setting's edit, from its stored text and the edit's text: the stored text
// while the edit shows it, else the text typed.
std::string SettingTyped(const QLineEdit* edit, const std::string& stored, Units units) {
    std::string typed = FromQt(edit->text().trimmed());
    return ShowsStored(typed, stored, units) ? stored : StoredSettingText(typed, units);
}

// What the boards (or sheets) of `material` are on sale as, as the table shows it in
// `units` with prices in `money`.
std::string OnSaleShown(bool boards, const StockMaterial& material, Units units,
                        const MoneyFormat& money) {
    return boards ? BoardsTextShown(material, units, money)
                  : SheetsTextShown(material, units, money);
}

QPlainTextEdit* MakeListMemo(const QString& name, const QString& accessibleName) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setAccessibleName(accessibleName);
    memo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    MarkAsList(memo);
    return memo;
}

// A page of the window's tabs holding `layout`.
QWidget* Page(QLayout* layout) {
    auto* page = new QWidget;
    page->setLayout(layout);
    return page;
}

// The pieces of one material, equal parts of equal size together: "12 @ 6 x 7 1/2 Side".
QStringList PieceLines(const MaterialSheets& material) {
    std::map<std::tuple<std::string, int64_t, int64_t>, int> counts;
    std::vector<std::tuple<std::string, int64_t, int64_t>> order;
    for (const SheetPiece& piece : material.pieces) {
        auto key = std::tuple(piece.part, piece.size.width, piece.size.length);
        if (counts[key]++ == 0)
            order.push_back(key);
    }
    QStringList lines;
    for (const auto& key : order) {
        const auto& [part, width, length] = key;
        lines << QString("    %1 @ %2 x %3 %4")
                     .arg(counts[key])
                     .arg(ToQt(LengthText(width, material.units)),
                          ToQt(LengthText(length, material.units)), ToQt(part));
    }
    return lines;
}

// A cell of what is on sale. A text too long for the cell (a settings file edited by hand
// may hold tens of thousands of sizes) is shown cut short with an ellipsis, so that the
// window's thread never lays all of it out; the whole text is what is edited and stored.
class OnSaleItem : public QTableWidgetItem {
public:
    explicit OnSaleItem(const QString& text) : QTableWidgetItem(text) {}

    QVariant data(int role) const override {
        constexpr qsizetype kMostShown = 500;
        QVariant value = QTableWidgetItem::data(role);
        if (role == Qt::DisplayRole && value.toString().size() > kMostShown)
            return QString(value.toString().left(kMostShown) + u'\u2026');
        return value;
    }
};

// A table of the stock of each material with the columns `titles`: only the last can be
// edited, and it takes what room is left.
QTableWidget* MakeStockTable(const QString& name, const QString& accessibleName,
                             const QStringList& titles) {
    auto* table = new QTableWidget(0, static_cast<int>(titles.size()));
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(titles);
    for (int column = 0; column + 1 < table->columnCount(); ++column)
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setTabKeyNavigation(false);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return table;
}

TfmBuying::ListMaker& ListMakerInUse() {
    static TfmBuying::ListMaker make = MakeBuyingList;
    return make;
}

} // namespace

void TfmBuying::SetListMaker(ListMaker make) {
    ListMakerInUse() = std::move(make);
}

TfmBuying::TfmBuying(QWidget* owner, std::function<BuyingSource()> source)
    : QDialog(owner), source_(std::move(source)) {
    setObjectName("fm_Buying");
    setWindowTitle(ToQt(AppName() + " - Buying List"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    lbWorking = new QLabel;
    lbWorking->setObjectName("lbWorking");
    lbWorking->hide();
    layout->addWidget(lbWorking);
    pcBuying = new QTabWidget;
    pcBuying->setObjectName("pcBuying");
    layout->addWidget(pcBuying, 1);

    // The answer first: what to buy of each material, what it costs, and the total.
    meSummary = MakeListMemo("meSummary", "What to buy");
    meSummary->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* summary = new QVBoxLayout;
    summary->addWidget(meSummary);
    pcBuying->addTab(Page(summary), "Su&mmary");

    BuildSettings();
    auto* stock = new QVBoxLayout;
    auto* settings = new QHBoxLayout;
    auto* form = new QFormLayout;
    form->addRow("Sheet &width:", edSheetWidth);
    form->addRow("Sheet &length:", edSheetLength);
    form->addRow("&Kerf:", edKerf);
    form->addRow("&Edge trim:", edEdgeTrim);
    settings->addLayout(form);
    auto* cutting = new QFormLayout;
    cutting->addRow("Rip ca&pacity:", edRipCapacity);
    auto* keepSheet = new QHBoxLayout;
    keepSheet->addWidget(edKeepSheetWidth);
    keepSheet->addWidget(new QLabel("x"));
    keepSheet->addWidget(edKeepSheetLength);
    auto* lbKeepSheet = new QLabel("Keep sheet offcuts f&rom:");
    lbKeepSheet->setBuddy(edKeepSheetWidth);
    cutting->addRow(lbKeepSheet, keepSheet);
    cutting->addRow("Keep board offcuts fro&m:", edKeepBoard);
    settings->addLayout(cutting);
    settings->addWidget(cbRotate, 0, Qt::AlignTop);
    settings->addStretch();
    stock->addLayout(settings);
    lbOnSale = new QLabel;
    lbOnSale->setObjectName("lbOnSale");
    lbOnSale->setWordWrap(true);
    lbOnSale->setBuddy(tbOnSale);
    stock->addWidget(lbOnSale);
    stock->addWidget(tbOnSale, 1);
    auto* lbOnHand = new QLabel;
    lbOnHand->setObjectName("lbOnHand");
    lbOnHand->setWordWrap(true);
    lbOnHand->setText("Stock on &hand, used before anything is bought, each size with how many "
                      "you have, such as " +
                      ToQt(StockOnHandText(ReadStockOnHand("1 @ 30 x 60; 2 @ 24 x 48; 3 @ 96",
                                                           Units::Inches, Units::Inches),
                                           Units::Inches)) +
                      " (sheets width x length, boards by length):");
    lbOnHand->setBuddy(tbOnHand);
    stock->addWidget(lbOnHand);
    stock->addWidget(tbOnHand, 1);
    pcBuying->addTab(Page(stock), "&Stock and prices");

    auto* lbBuying = new QLabel("To b&uy, piece by piece:");
    meBuying = MakeListMemo("meBuying", "To buy");
    meBuying->setLineWrapMode(QPlainTextEdit::NoWrap);
    lbBuying->setBuddy(meBuying);
    auto* details = new QVBoxLayout;
    details->addWidget(lbBuying);
    details->addWidget(meBuying, 1);
    pcBuying->addTab(Page(details), "Deta&ils");

    auto* lbDiagram = new QLabel(
        "&Diagram (pieces white with their parts and sizes, offcuts shaded, each sheet's cuts "
        "under it):");
    lbDiagram->setWordWrap(true);
    auto* diagram = new BuyingDiagram(list_);
    pbDiagram = diagram;
    pbDiagram->setObjectName("pbDiagram");
    scDiagram = new QScrollArea;
    scDiagram->setObjectName("scDiagram");
    scDiagram->setWidget(pbDiagram);
    scDiagram->setWidgetResizable(true);
    scDiagram->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scDiagram->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scDiagram->setFocusPolicy(Qt::StrongFocus);
    scDiagram->setAccessibleName("Diagram of the sheets and boards");
    lbDiagram->setBuddy(scDiagram);
    auto* drawings = new QVBoxLayout;
    drawings->addWidget(lbDiagram);
    drawings->addWidget(scDiagram, 1);
    pcBuying->addTab(Page(drawings), "Dia&grams");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    btnMarkAsCut = new QPushButton("Mark as &cut\u2026");
    btnMarkAsCut->setObjectName("btnMarkAsCut");
    btnMarkAsCut->setToolTip("Takes the stock on hand this list uses out of your stock, and adds "
                             "the offcuts worth keeping");
    btnUndoCut = new QPushButton("U&ndo mark as cut");
    btnUndoCut->setObjectName("btnUndoCut");
    btnUndoCut->setToolTip("Puts your stock on hand back as it was before the last Mark as cut");
    for (QPushButton* button : {btnMarkAsCut, btnUndoCut}) {
        button->setAutoDefault(false);
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    }
    connect(btnMarkAsCut, &QPushButton::clicked, this, &TfmBuying::MarkAsCut);
    connect(btnUndoCut, &QPushButton::clicked, this, &TfmBuying::UndoCut);
    QPushButton* btnClose = buttons->button(QDialogButtonBox::Close);
    btnClose->setObjectName("btnClose");
    // Enter in a setting takes the setting; it does not close the window.
    btnClose->setAutoDefault(false);
    btnClose->setDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    // The designed size, cut down on a screen too small for it.
    resize(680, 760);
    WindowFit fit = FitOnScreen(this);
    resize(fit.size.width, fit.size.height);

    connect(&TUnitsNotifier::Instance(), &TUnitsNotifier::unitsChanged, this,
            &TfmBuying::UnitsChanged);
    ShowOnSaleTexts();
    ShowSettings();
    StartList();
}

// The texts that show sizes in the units: the example of what is on sale.
void TfmBuying::ShowOnSaleTexts() {
    lbOnSale->setText("&On sale, each size with its price, such as " +
                      SheetsExample(CurrentUnits()) + " (prices as you write them, such as " +
                      ToQt(PriceExample(LocaleMoneyFormat())) +
                      "; a material left blank is sold as every material is):");
}

// Every size shown again in the new units, and the list worked out in them.
void TfmBuying::UnitsChanged() {
    ShowOnSaleTexts();
    ShowSettings();
    onSaleRows_.clear();
    onHandRows_.clear();
    RecomputeAtOnce();
}

void TfmBuying::BuildSettings() {
    edSheetWidth = MakeSettingEdit("edSheetWidth", "Sheet width");
    edSheetLength = MakeSettingEdit("edSheetLength", "Sheet length");
    edKerf = MakeSettingEdit("edKerf", "Kerf");
    edEdgeTrim = MakeSettingEdit("edEdgeTrim", "Edge trim");
    edEdgeTrim->setToolTip("Trimmed off each factory edge of a sheet, the saw's kerf included");
    edRipCapacity = MakeSettingEdit("edRipCapacity", "Rip capacity");
    edRipCapacity->setToolTip("The widest rip the table saw makes at its fence: a wider cut, "
                              "or a crosscut through a wider part, is made with a track saw or "
                              "a circular saw against a straightedge");
    edKeepSheetWidth = MakeSettingEdit("edKeepSheetWidth", "Keep sheet offcuts from, width");
    edKeepSheetLength = MakeSettingEdit("edKeepSheetLength", "Keep sheet offcuts from, length");
    edKeepBoard = MakeSettingEdit("edKeepBoard", "Keep board offcuts from");
    for (QLineEdit* edit : {edKeepSheetWidth, edKeepSheetLength, edKeepBoard})
        edit->setToolTip("Offcuts at least this large are listed as worth keeping");
    cbRotate = new QCheckBox("Pieces may be &turned");
    cbRotate->setObjectName("cbRotate");
    for (QLineEdit* edit : {edSheetWidth, edSheetLength, edKerf, edEdgeTrim, edRipCapacity,
                            edKeepSheetWidth, edKeepSheetLength, edKeepBoard})
        connect(edit, &QLineEdit::editingFinished, this, &TfmBuying::SettingsChanged);
    connect(cbRotate, &QCheckBox::toggled, this, &TfmBuying::SettingsChanged);
    tbOnSale = BuildOnSaleTable();
    tbOnHand = BuildOnHandTable();
}

// One row for what every sheet material is sold in, one for each sheet material of the
// plan, and the same for boards; only the sizes on sale can be edited.
QTableWidget* TfmBuying::BuildOnSaleTable() {
    QTableWidget* table = MakeStockTable("tbOnSale", "On sale", {"Material", "Sold as", "On sale"});
    connect(table, &QTableWidget::itemChanged, this, &TfmBuying::OnSaleChanged);
    return table;
}

// A stored setting that cannot be used shows its default, and the list says so.
void TfmBuying::ShowSettings() {
    const Units units = CurrentUnits();
    StockSettings settings = UsableStockSettings(LoadStockSettings(units), units).settings;
    edSheetWidth->setText(ToQt(MeasurementShown(settings.sheetWidth, units)));
    edSheetLength->setText(ToQt(MeasurementShown(settings.sheetLength, units)));
    edKerf->setText(ToQt(MeasurementShown(settings.kerf, units)));
    edEdgeTrim->setText(ToQt(MeasurementShown(settings.edgeTrim, units)));
    edRipCapacity->setText(ToQt(MeasurementShown(settings.ripCapacity, units)));
    edKeepSheetWidth->setText(ToQt(MeasurementShown(settings.keepSheetWidth, units)));
    edKeepSheetLength->setText(ToQt(MeasurementShown(settings.keepSheetLength, units)));
    edKeepBoard->setText(ToQt(MeasurementShown(settings.keepBoard, units)));
    QSignalBlocker quiet(cbRotate);
    cbRotate->setChecked(settings.mayRotate);
}

// A setting that is not a size in its range is refused and the stored one shown again. A
// setting left as shown keeps its stored text, so that one stored in the other units stays.
void TfmBuying::SettingsChanged() {
    const Units units = CurrentUnits();
    StockSettings stored = LoadStockSettings(units);
    StockSettings settings{SettingTyped(edSheetWidth, stored.sheetWidth, units),
                           SettingTyped(edSheetLength, stored.sheetLength, units),
                           SettingTyped(edKerf, stored.kerf, units),
                           cbRotate->isChecked(),
                           SettingTyped(edEdgeTrim, stored.edgeTrim, units),
                           SettingTyped(edRipCapacity, stored.ripCapacity, units),
                           SettingTyped(edKeepSheetWidth, stored.keepSheetWidth, units),
                           SettingTyped(edKeepSheetLength, stored.keepSheetLength, units),
                           SettingTyped(edKeepBoard, stored.keepBoard, units)};
    try {
        CuttingOf(settings, units);
    } catch (const ConvertError& error) {
        ShowSettings();
        tal_dialogs::Message(ToQt(error.what()));
        return;
    }
    if (settings == stored)
        return;
    SaveStockSettings(settings, units);
    RecomputeAtOnce();
}

// The rows of the table for the plan's materials.
std::vector<TfmBuying::OnSaleRow> TfmBuying::OnSaleRowsOf(const BuyingMaterials& materials) {
    std::vector<OnSaleRow> rows{{false, {}}};
    for (const StockMaterial& material : materials.sheets)
        rows.push_back({false, material});
    rows.push_back({true, {}});
    for (const StockMaterial& material : materials.boards)
        rows.push_back({true, material});
    return rows;
}

// Fills the table with `rows` and what each is on sale as (`shown`); it is filled again
// only when the rows change, so that an edit in progress is never lost.
void TfmBuying::ShowOnSale(const std::vector<OnSaleRow>& rows,
                           const std::vector<std::string>& shown) {
    if (rows == onSaleRows_ || shown.size() != rows.size())
        return;
    onSaleRows_ = rows;
    QSignalBlocker quiet(tbOnSale);
    tbOnSale->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < tbOnSale->rowCount(); ++r) {
        const OnSaleRow& row = onSaleRows_[static_cast<size_t>(r)];
        QString material = row.material.shown.empty()
                               ? (row.boards ? "Every board material" : "Every sheet material")
                               : ToQt(row.material.shown);
        for (int column = 0; column < 2; ++column) {
            auto* item =
                new QTableWidgetItem(column == 0 ? material : (row.boards ? "Boards" : "Sheets"));
            item->setFlags(Qt::ItemIsEnabled);
            tbOnSale->setItem(r, column, item);
        }
        auto* onSale = new OnSaleItem(ToQt(shown[static_cast<size_t>(r)]));
        onSale->setToolTip(row.boards ? "Board lengths, such as " + BoardsExample(CurrentUnits())
                                      : "Sheet sizes, such as " + SheetsExample(CurrentUnits()));
        tbOnSale->setItem(r, 2, onSale);
    }
}

// A text that cannot be read is refused, with the entry that is wrong, and the stored one
// shown again; one that can is stored as the offers write it.
void TfmBuying::OnSaleChanged(QTableWidgetItem* item) {
    if (item->column() != 2)
        return;
    const OnSaleRow& row = onSaleRows_.at(static_cast<size_t>(item->row()));
    std::string text = FromQt(item->data(Qt::EditRole).toString());
    try {
        if (row.boards)
            SaveBoardsText(row.material, text, CurrentUnits(), LocaleMoneyFormat());
        else
            SaveSheetsText(row.material, text, CurrentUnits(), LocaleMoneyFormat());
    } catch (const ConvertError& error) {
        tal_dialogs::Message(ToQt(error.what()));
    }
    QSignalBlocker quiet(tbOnSale);
    item->setText(ToQt(OnSaleShown(row.boards, row.material, CurrentUnits(), LocaleMoneyFormat())));
    RecomputeAtOnce();
}

// One row for each material of the plan, sheets and boards alike.
QTableWidget* TfmBuying::BuildOnHandTable() {
    QTableWidget* table = MakeStockTable("tbOnHand", "Stock on hand", {"Material", "On hand"});
    connect(table, &QTableWidget::itemChanged, this, &TfmBuying::OnHandChanged);
    return table;
}

// Fills the table with the stock on hand of `materials` (`shown`), as ShowOnSale does.
void TfmBuying::ShowOnHand(const std::vector<StockMaterial>& materials,
                           const std::vector<std::string>& shown) {
    if (materials == onHandRows_ || shown.size() != materials.size())
        return;
    onHandRows_ = materials;
    QSignalBlocker quiet(tbOnHand);
    tbOnHand->setRowCount(static_cast<int>(materials.size()));
    for (int r = 0; r < tbOnHand->rowCount(); ++r) {
        auto* material = new QTableWidgetItem(ToQt(materials[static_cast<size_t>(r)].shown));
        material->setFlags(Qt::ItemIsEnabled);
        tbOnHand->setItem(r, 0, material);
        auto* onHand = new OnSaleItem(ToQt(shown[static_cast<size_t>(r)]));
        onHand->setToolTip("Sheets as count @ width x length, boards as count @ length, such as " +
                           ToQt(StockOnHandText(ReadStockOnHand("1 @ 30 x 60; 3 @ 96",
                                                                Units::Inches, CurrentUnits()),
                                                CurrentUnits())));
        tbOnHand->setItem(r, 1, onHand);
    }
}

// A text that cannot be read is refused, with the entry that is wrong, and the stored one
// shown again; one that can is stored, and the last Mark as cut can no longer be undone.
void TfmBuying::OnHandChanged(QTableWidgetItem* item) {
    if (item->column() != 1)
        return;
    const StockMaterial& material = onHandRows_.at(static_cast<size_t>(item->row()));
    std::string text = FromQt(item->data(Qt::EditRole).toString());
    const std::string before = StoredOnHandText(material);
    try {
        SaveOnHandText(material, text, CurrentUnits());
    } catch (const ConvertError& error) {
        tal_dialogs::Message(ToQt(error.what()));
    }
    if (StoredOnHandText(material) != before)
        lastCut_.clear();
    QSignalBlocker quiet(tbOnHand);
    item->setText(ToQt(OnHandTextShown(material, CurrentUnits())));
    Recompute();
}

// Asks first, saying what leaves the stock on hand and what joins it.
void TfmBuying::MarkAsCut() {
    if (working_ || list_.sheetGoods.empty())
        return;
    std::vector<OnHandChange> changes;
    QString text;
    try {
        changes = CutChanges(list_, listMaterials_);
        text = ToQt(CutChangesText(list_, listMaterials_));
    } catch (const ConvertError& error) {
        tal_dialogs::Message(ToQt(error.what()));
        return;
    }
    if (changes.empty()) {
        tal_dialogs::Message("This list uses no stock on hand and leaves no offcut worth "
                             "keeping: your stock on hand stays as it is.");
        return;
    }
    if (tal_dialogs::Question("Mark as cut",
                              "Mark this list as cut?\n\n" + text +
                                  "\n\nUndo mark as cut puts your stock on hand back.",
                              {"Mark as cut", "Cancel"}, 1) != 0)
        return;
    ApplyOnHandChanges(changes, false);
    lastCut_ = std::move(changes);
    onHandRows_.clear();
    Recompute();
}

void TfmBuying::UndoCut() {
    if (lastCut_.empty())
        return;
    ApplyOnHandChanges(lastCut_, true);
    lastCut_.clear();
    onHandRows_.clear();
    Recompute();
}

// The plan may have changed in the window underneath, or the stock in another Buying List
// window; a list of the same plan, units and stock is kept, however far its searches got.
void TfmBuying::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && listInputs_ != InputsNow())
        StartList();
}

TfmBuying::Inputs TfmBuying::InputsNow() const {
    return {source_(), CurrentUnits(), stockChanges_};
}

// A setting changed: the list being worked out is of no more use, and is stopped at once.
void TfmBuying::RecomputeAtOnce() {
    work_.RequestStop();
    Recompute();
}

// The list is worked out from a copy of the plan, on a thread of its own; the window keeps
// answering meanwhile. The stock settings and what is on sale are read there first, however
// long their texts, and the table shows what is on sale as soon as it is read. One list is worked
// out at a time: a request made meanwhile waits (a changed setting stops the list being worked
// out), the list being worked out is dropped when it arrives, and the latest plan and settings
// are worked out then.
void TfmBuying::Recompute() {
    ++stockChanges_;
    StartList();
}

void TfmBuying::StartList() {
    listInputs_ = InputsNow();
    ShowWorking(Working::FirstPlan);
    if (working_) {
        outdated_ = true;
        return;
    }
    working_ = true;
    BuyingSource source = source_();
    const Units shownUnits = CurrentUnits();
    const MoneyFormat money = LocaleMoneyFormat();
    BuyingMaterials materials = MaterialsToBuy(source.spec);
    std::vector<OnSaleRow> rows = OnSaleRowsOf(materials);
    const bool newRows = rows != onSaleRows_;
    std::vector<StockMaterial> onHandRows = OnHandMaterials(materials.sheets, materials.boards);
    const bool newOnHand = onHandRows != onHandRows_;
    work_.Start([this, source = std::move(source), materials = std::move(materials),
                 rows = std::move(rows), newRows, onHandRows = std::move(onHandRows), newOnHand,
                 shownUnits, money](std::stop_token) mutable -> DetachedWork::Finish {
        const Units units = source.spec.units;
        UsableStock stock;
        StockOnSale onSale;
        std::vector<std::string> shown, onHandShown;
        std::exception_ptr failure;
        try {
            stock = UsableStockSettings(LoadStockSettings(units), units);
            onSale = LoadStockOnSale(stock.settings, materials.sheets, materials.boards, units);
            AddStockOnHand(onSale, materials.sheets, materials.boards, units);
            stock.notes.insert(stock.notes.end(), onSale.notes.begin(), onSale.notes.end());
            if (newRows)
                for (const OnSaleRow& row : rows)
                    shown.push_back(OnSaleShown(row.boards, row.material, shownUnits, money));
            if (newOnHand)
                for (const StockMaterial& material : onHandRows)
                    onHandShown.push_back(OnHandTextShown(material, shownUnits));
        } catch (...) {
            failure = std::current_exception();
        }
        return [this, source = std::move(source), rows = std::move(rows), shown = std::move(shown),
                onHandRows = std::move(onHandRows), onHandShown = std::move(onHandShown),
                stock = std::move(stock), onSale = std::move(onSale), failure]() mutable {
            if (failure || outdated_) {
                working_ = false;
                if (std::exchange(outdated_, false)) {
                    StartList();
                } else {
                    BuyingList none;
                    ShowWorkedOut({}, none, failure, Working::No);
                }
                return;
            }
            ShowOnSale(rows, shown);
            ShowOnHand(onHandRows, onHandShown);
            WorkOut(std::move(source), std::move(stock), std::move(onSale), true);
        };
    });
}

// Works the list out from the plan and the stock read, on a thread of its own: first the
// list of the quick plans (`first`: every search asked to stop before it starts), shown at
// once, then the list of the searches run to their end, which takes its place.
void TfmBuying::WorkOut(BuyingSource source, UsableStock stock, StockOnSale onSale, bool first) {
    const Units units = source.spec.units;
    work_.Start([this, first, units, source, stock, onSale,
                 make = ListMakerInUse()](std::stop_token stop) mutable -> DetachedWork::Finish {
        std::stop_source stopped;
        stopped.request_stop();
        BuyingList list;
        std::exception_ptr failure;
        try {
            list = make(source.spec, source.rows, CuttingOf(stock.settings, units), onSale,
                        first ? stopped.get_token() : stop);
        } catch (...) {
            failure = std::current_exception();
        }
        return [this, first, materials = MaterialsToBuy(source.spec), source = std::move(source),
                stock = std::move(stock), onSale = std::move(onSale), list = std::move(list),
                failure]() mutable {
            if (std::exchange(outdated_, false)) {
                working_ = false;
                StartList();
                return;
            }
            const bool last = !first || failure;
            listMaterials_ = std::move(materials);
            ShowWorkedOut(stock.notes, list, failure, last ? Working::No : Working::Better);
            if (last)
                working_ = false;
            else
                WorkOut(std::move(source), std::move(stock), std::move(onSale), false);
        };
    });
}

void TfmBuying::ShowWorking(Working working) {
    lbWorking->setText(working == Working::Better ? "Still looking for a cheaper plan\u2026"
                                                  : "Working out what to buy\u2026");
    lbWorking->setVisible(working != Working::No);
    // Only the list the searches settled is marked as cut.
    btnMarkAsCut->setEnabled(working == Working::No && !list_.sheetGoods.empty());
    btnUndoCut->setEnabled(working == Working::No && !lastCut_.empty());
    if (working != Working::No)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// A plan that cannot be read is shown in place of the list rather than raised: the window
// works the list out each time it becomes active, and a box about it would make it active
// again. A stored setting that cannot be used gives way to its default, noted above the list.
void TfmBuying::ShowWorkedOut(const std::vector<std::string>& notes, BuyingList& list,
                              const std::exception_ptr& failure, Working still) {
    try {
        if (failure)
            std::rethrow_exception(failure);
        list_ = std::move(list);
        QStringList lines;
        for (const std::string& note : notes)
            lines << ToQt(note);
        meSummary->setPlainText((QStringList(lines) << Summary()).join("\n\n"));
        meBuying->setPlainText((lines << Details()).join('\n'));
    } catch (const ConvertError& error) {
        ShowUnreadable(error.what());
    } catch (const MathError& error) {
        ShowUnreadable(error.what());
    }
    pbDiagram->setAccessibleDescription(meBuying->toPlainText());
    static_cast<BuyingDiagram*>(pbDiagram)->Changed();
    ShowWorking(still);
}

void TfmBuying::ShowUnreadable(const std::string& problem) {
    list_ = {};
    meBuying->setPlainText(ToQt("The buying list cannot be worked out: " + problem));
    meSummary->setPlainText(meBuying->toPlainText());
}

// What to buy of each material, a paragraph each, then the total.
QString TfmBuying::Summary() const {
    // Each material's paragraph names the pieces that nothing on sale holds under it.
    auto paragraph = [](const std::string& toBuy, const std::vector<std::string>& oversize) {
        QString text = ToQt(toBuy);
        for (const std::string& pieces : oversize)
            text += "\n    " + ToQt(pieces);
        return text;
    };
    QStringList paragraphs;
    for (const MaterialSheets& material : list_.sheetGoods)
        paragraphs << paragraph(
            WithFromStock(SheetsToBuyText(material, LocaleMoneyText), material.cost),
            TooLargeTexts(material));
    if (!list_.battenMaterial.empty())
        paragraphs << paragraph(
            WithFromStock(BoardsToBuyText(list_, LocaleMoneyText), list_.battenCost),
            list_.tooLongBattens);
    if (std::string total = TotalCostText(ListCost(list_), LocaleMoneyText); !total.empty())
        paragraphs << ToQt(total);
    return paragraphs.join("\n\n");
}

// Each material with its stock of each size, its pieces and the cuts of each board.
QString TfmBuying::Details() const {
    QStringList lines;
    for (const MaterialSheets& material : list_.sheetGoods) {
        lines << ToQt(WithFromStock(SheetsToBuyText(material, LocaleMoneyText), material.cost));
        lines << PricedStockLines(material.cost);
        lines << PieceLines(material);
        for (const std::string& tooLarge : TooLargeTexts(material))
            lines << "    " + ToQt(tooLarge);
    }
    if (!list_.battenMaterial.empty()) {
        lines << ToQt(WithFromStock(BoardsToBuyText(list_, LocaleMoneyText), list_.battenCost));
        lines << PricedStockLines(list_.battenCost);
        for (const BoardCut& cut : BoardCuts(list_.battens, list_.units, list_.cutting.keepBoard))
            lines << "    " + ToQt(BoardLineText(cut));
        for (const std::string& tooLong : list_.tooLongBattens)
            lines << "    " + ToQt(tooLong);
    }
    if (std::string total = TotalCostText(ListCost(list_), LocaleMoneyText); !total.empty())
        lines << ToQt(total);
    return lines.join('\n');
}
