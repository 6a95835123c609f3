#pragma once

// The Buying List window.

#include "tal_detached.h"
#include "u_buying_list.h"

#include <QDialog>

#include <exception>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;

// What the buying list is made from: the Detailed Specifications and the tally as the Cut List
// window holds them at the moment.
struct BuyingSource {
    SpecTexts spec;
    BinRows rows; // the plan the Cut List was worked out from
};

// The Buying List window: for each material the pieces, the stock to buy and the yield,
// with a diagram of every sheet and batten board, and the stock settings. It works the
// list out again whenever it becomes active (the plan may have changed in the window
// underneath) and whenever a stock setting changes, on a thread of its own: the window
// says that it is working meanwhile, and shows only the list of the latest plan and
// settings.
class TfmBuying : public QDialog {
    Q_OBJECT
public:
    TfmBuying(QWidget* owner, std::function<BuyingSource()> source);

    // How a list is worked out, on the thread of the work: MakeBuyingList, unless a test
    // puts a slower one in its place to see the window while it works.
    using ListMaker =
        std::function<BuyingList(const SpecTexts&, const BinRows&, const SheetCutting&)>;
    static void SetListMaker(ListMaker make);

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildSettings();
    void ShowSettings();
    void SettingsChanged();
    void Recompute();
    void ShowWorking(bool working);
    void ShowWorkedOut(unsigned generation, const std::vector<std::string>& notes, BuyingList& list,
                       const std::exception_ptr& failure);
    void ShowUnreadable(const std::string& problem);
    QString Summary() const;

    std::function<BuyingSource()> source_;
    BuyingList list_;
    DetachedWork work_;
    unsigned generation_ = 0; // of the latest list asked for; older ones are dropped
    QLineEdit* edSheetWidth;
    QLineEdit* edSheetLength;
    QLineEdit* edKerf;
    QCheckBox* cbRotate;
    QLabel* lbWorking;
    QPlainTextEdit* meBuying;
    QScrollArea* scDiagram;
    QWidget* pbDiagram;
};
