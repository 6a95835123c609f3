#pragma once

// The Buying List window.

#include "tal_detached.h"
#include "u_buying_list.h"
#include "u_mark_as_cut.h"
#include "u_stock_on_sale.h"
#include "u_stock_settings.h"

#include <QDialog>

#include <exception>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

// What the buying list is made from: the Detailed Specifications and the tally as the Cut List
// window holds them at the moment.
struct BuyingSource {
    SpecTexts spec;
    BinRows rows; // the plan the Cut List was worked out from
    bool operator==(const BuyingSource&) const = default;
};

// The Buying List window: first a summary of what to buy of each material, what it costs
// and whether none cheaper will do, with the total; on tabs of their own the stock settings
// with what is on sale and what is on hand, the detailed list (the pieces of each material, the
// stock of each size and the cuts of each batten board) and a diagram of every sheet and batten
// board, all in the units shown now. It works the list out again whenever it becomes active and
// the plan (edited in the window underneath) or the stock (changed in another Buying List window)
// is not what its list was worked out from, whenever a stock setting changes and whenever the
// units change, on a thread of its own, where the stored stock is read too: the window says
// that it is working meanwhile, shows the list of the quick plans as soon as it is ready and then
// the list the searches settle, and shows only the lists of the latest plan and settings. A
// changed setting, or the window closed, stops the searches at once. "Mark as cut" takes the
// stock on hand that the settled list uses out of the stock on hand and adds the offcuts worth
// keeping, once the user confirms it; "Undo" puts the stock on hand back as it was, until the
// stock on hand is edited.
class TfmBuying : public QDialog {
    Q_OBJECT
public:
    TfmBuying(QWidget* owner, std::function<BuyingSource()> source);

    // How a list is worked out, on the thread of the work: MakeBuyingList, unless a test
    // puts a slower one in its place to see the window while it works.
    using ListMaker =
        std::function<BuyingList(const SpecTexts&, const BinRows&, const SheetCutting&,
                                 const StockOnSale&, std::stop_token)>;
    static void SetListMaker(ListMaker make);

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildSettings();
    QTableWidget* BuildOnSaleTable();
    void ShowSettings();
    void ShowOnSaleTexts();
    void UnitsChanged();
    void SettingsChanged();
    // What each row of the table sells: sheets or boards, of a material (none for every one).
    struct OnSaleRow {
        bool boards = false;
        StockMaterial material;
        bool operator==(const OnSaleRow&) const = default;
    };
    static std::vector<OnSaleRow> OnSaleRowsOf(const BuyingMaterials& materials);
    void ShowOnSale(const std::vector<OnSaleRow>& rows, const std::vector<std::string>& shown);
    void OnSaleChanged(QTableWidgetItem* item);
    QTableWidget* BuildOnHandTable();
    void ShowOnHand(const std::vector<StockMaterial>& materials,
                    const std::vector<std::string>& shown);
    void OnHandChanged(QTableWidgetItem* item);
    void MarkAsCut();
    void UndoCut();
    // Works the list out again after the stock may have changed.
    void Recompute();
    void RecomputeAtOnce();
    // Works the list out from the plan, the units and the stock as they are now.
    void StartList();
    void WorkOut(BuyingSource source, UsableStock stock, StockOnSale onSale, bool first);
    // What the window is still doing: nothing, working out a first plan, or looking for a
    // better one than the plan shown.
    enum class Working { No, FirstPlan, Better };
    void ShowWorking(Working working);
    void ShowWorkedOut(const std::vector<std::string>& notes, BuyingList& list,
                       const std::exception_ptr& failure, Working still);
    void ShowUnreadable(const std::string& problem);
    QString Summary() const;
    QString Details() const;

    // What a list is worked out from: the plan, the units shown and how often the stock may
    // have changed until then.
    struct Inputs {
        BuyingSource source;
        Units units = Units::Inches;
        int64_t stockChanges = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs InputsNow() const;
    // Counts, for every Buying List window, the times that a stock setting or the stock on hand
    // may have changed: a window made active works its list out again only when its inputs
    // changed since its last list.
    static inline int64_t stockChanges_ = 0;

    std::function<BuyingSource()> source_;
    std::optional<Inputs> listInputs_; // of the list shown or being worked out
    BuyingList list_;
    DetachedWork work_;
    bool working_ = false;  // a list is being worked out
    bool outdated_ = false; // the plan or a setting changed meanwhile: that list is dropped
    QLineEdit* edSheetWidth;
    QLineEdit* edSheetLength;
    QLineEdit* edKerf;
    QLineEdit* edEdgeTrim;
    QLineEdit* edRipCapacity;
    QLineEdit* edKeepSheetWidth;
    QLineEdit* edKeepSheetLength;
    QLineEdit* edKeepBoard;
    QCheckBox* cbRotate;
    QTableWidget* tbOnSale;
    QLabel* lbOnSale;
    std::vector<OnSaleRow> onSaleRows_;
    QTableWidget* tbOnHand;
    std::vector<StockMaterial> onHandRows_;
    BuyingMaterials listMaterials_;     // those of the list shown
    std::vector<OnHandChange> lastCut_; // what "Undo" puts back
    QPushButton* btnMarkAsCut;
    QPushButton* btnUndoCut;
    QLabel* lbWorking;
    QTabWidget* pcBuying;
    QPlainTextEdit* meSummary;
    QPlainTextEdit* meBuying;
    QScrollArea* scDiagram;
    QWidget* pbDiagram;
};
