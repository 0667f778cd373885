#pragma once
// The grid's filter carried over to another dataset of the same statement: the rows of
// that dataset the grid's find panel and filter row let through, in the grid's order.
// The grid's own rules decide (contains, accents, ranges, wildcards), so the printed rows
// are exactly those the user sees, not an approximation written in another syntax.
#include <vector>

namespace orva::data {
class Dataset;
}

namespace orva::platform {
class GridView;
}

namespace orva::reports {

/// Rows of `dataset` (its visible rows' positions) that `grid` would show with its
/// current columns, find text, column filters and sort order.
std::vector<int> FilasFiltradas(const platform::GridView& grid, data::Dataset& dataset);

} // namespace orva::reports
