/*
 * Works out which page of nine holds the selected candidate, after holding the selection inside
 * the list.
 */
#include "text/candidate_page.h"

#include <algorithm>

CandidatePage MakeCandidatePage(int selection, int candidateCount) {
    constexpr int kPerPage = 9;
    CandidatePage page;
    if (candidateCount <= 0)
        return page;
    selection = std::clamp(selection, 0, candidateCount - 1);
    // With 20 candidates, selection 19 gives first 18 and count 2.
    page.first = selection - selection % kPerPage;
    page.count = std::min(page.first + kPerPage, candidateCount) - page.first;
    page.selectedOnPage = selection - page.first;
    page.pageIndex = selection / kPerPage;
    page.lastPageIndex = (candidateCount + 8) / kPerPage - 1;
    return page;
}
