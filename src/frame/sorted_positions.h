// Sorting the snap positions of a page: one position or two per shape, tens
// of thousands on a full page, sorted again at every drag start.
#pragma once
#include <cstdint>
#include <vector>

// Sorts the positions ascending and drops repeated ones, as std::sort and
// std::unique do; a long list is sorted by its bytes in three passes instead
// of by comparisons.
void sortUniquePositions(std::vector<int32_t>& positions);
