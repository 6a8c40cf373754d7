#pragma once
// The row arithmetic that the list boxes share: scrolling by rows and pixels, and moving the
// selection with the keys.

// The first visible row after message 7 (by a rows), 9 (page up) or 10 (page down), with V rows
// visible of n. There is no upper clamp while every row fits.
int ScrolledFirstRow(int message, int a, int first, int visible, int count);
// The horizontal offset after message 8 (by a pixels), 11 or 12 (15 pixels).
int ScrolledOffset(int message, int a, int offset, int widest, int scrolling, int width);
class UIScrollBar;
class UIWindow;

// Sizes a new bar along its orientation (1 vertical: the width is its thickness), places it and
// makes it a child of owner; null stays null.
UIScrollBar* AttachScrollBar(UIWindow* owner, UIScrollBar* bar, int orientation, int w, int h,
                             int x, int y);

// Gives the bar its range for count rows of which visible show; the box's scrolling flag.
int UpdateRowBar(UIScrollBar* bar, int visible, int count);
// Rows visible in a box of that height; 0 for a row height of 0 or less.
int VisibleRows(int height, int rowHeight);
