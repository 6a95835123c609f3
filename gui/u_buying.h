#pragma once

// The Buying List window.

#include "tal_detached.h"
#include "u_buying_list.h"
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
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

// What the buying list is made from: the Detailed Specifications and the tally as the Cut List
// window holds them at the moment.
struct BuyingSource {
    SpecTexts spec;
    BinRows rows; // the plan the Cut List was worked out from
};

// The Buying List window: first a summary of what to buy of each material, what it costs
// and whether none cheaper will do, with the total; on tabs of their own the stock settings
// with what is on sale, the detailed list (the pieces of each material, the stock of each
// size and the cuts of each batten board) and a diagram of every sheet and batten board, all
// in the units shown now. It works the list out again whenever it becomes active (the plan may have
// changed in the window underneath), whenever a stock setting changes and whenever the
// units change, on a thread of its own, where the stored stock is read too: the window
// says that it is working meanwhile, shows the list of the quick plans as soon as it is
// ready and then the list the searches settle, and shows only the lists of the latest plan
// and settings. A changed setting, or the window closed, stops the searches at once.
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
    void Recompute();
    void RecomputeAtOnce();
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

    std::function<BuyingSource()> source_;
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
    QLabel* lbWorking;
    QTabWidget* pcBuying;
    QPlainTextEdit* meSummary;
    QPlainTextEdit* meBuying;
    QScrollArea* scDiagram;
    QWidget* pbDiagram;
};
