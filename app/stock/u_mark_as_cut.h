#pragma once

#include "u_buying_list.h"
#include "u_stock_on_sale.h"

#include <string>
#include <vector>

// "Mark as cut": once a plan is cut, the stock on hand that it used is gone and the offcuts
// worth keeping are stock on hand for the next plan. Each change is the stored text of one
// material's stock on hand before and after, so that "Undo" puts back exactly what was.

struct OnHandChange {
    StockMaterial material;
    std::string before; // as stored; "" for none
    std::string after;  // as SaveOnHandText stores it
};

// The changes that cutting `list` makes to the stored stock on hand of `materials` (those
// the list was made for, MaterialsToBuy): each sheet and board on hand that the list uses
// taken out, and each offcut worth keeping (of every sheet, the sizes that
// OffcutsKept keeps at the list's least offcut size, and of every board, its offcut when
// it is kept) added, in the list's units. A material whose stock does not change has no
// change. A stored text that cannot be read raises ConvertError naming it. Nothing is
// written.
std::vector<OnHandChange> CutChanges(const BuyingList& list, const BuyingMaterials& materials);

// Stores each change's `after`, or with `undo` its `before`.
void ApplyOnHandChanges(const std::vector<OnHandChange>& changes, bool undo);

// What marking as cut does, a line for each material whose stock changes, for the
// confirmation: "Take out of your stock of 1/2 Ply: 1 sheet of 30 x 60.", "Add to your
// stock of 1/2 Ply: 2 sheets of 12 x 30 and 1 sheet of 7 x 40."; "" for no change.
std::string CutChangesText(const BuyingList& list, const BuyingMaterials& materials);
