#pragma once
// The page of input-method candidates shown in the candidate window: nine to a page.

struct CandidatePage {
    int first = 0; // index of the first candidate on the page
    int count = 0; // candidates on the page
    int selectedOnPage = 0;
    int pageIndex = 0; // counted from 0
    int lastPageIndex = 0;
};

CandidatePage MakeCandidatePage(int selection, int candidateCount);
