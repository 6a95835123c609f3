#pragma once

#include "u_sheet_packing.h"

#include <string>
#include <vector>

// The one check of every layout of pieces on stock, sheets and batten boards alike.

// What is wrong with `layout` (pieces placed on pieces of stock of `cutting.sheet`), one
// text per fault; empty when it is sound: every piece but those in `unplaced` lies on
// the stock exactly once, with its own size (or turned, when turning is allowed); none
// leaves its stock or lies on its trimmed edges; any two pieces are at least a kerf apart;
// and each piece of stock can be cut up by guillotine cuts, each straight across the part
// it divides.
std::vector<std::string> LayoutFaults(const std::vector<SheetSize>& pieces,
                                      const std::vector<std::vector<PlacedPiece>>& layout,
                                      const SheetCutting& cutting,
                                      const std::vector<size_t>& unplaced = {});

// The same for pieces of stock of several sizes: `stockSizes` holds the size of each piece
// of stock of `layout` as bought, and the sheet of `cutting` is not used.
std::vector<std::string> LayoutFaults(const std::vector<SheetSize>& pieces,
                                      const std::vector<std::vector<PlacedPiece>>& layout,
                                      const std::vector<SheetSize>& stockSizes,
                                      const SheetCutting& cutting,
                                      const std::vector<size_t>& unplaced = {});

// Boards as a layout: the pieces of each board end to end along it, in the order given,
// each as wide as the board. `boards` hold indices into `lengths`.
std::vector<std::vector<PlacedPiece>> BoardLayout(const std::vector<std::vector<size_t>>& boards,
                                                  const std::vector<int64_t>& lengths,
                                                  int64_t boardWidth);
