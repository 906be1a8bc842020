#pragma once

// What a screen reader sees of MultiRowTabWidget's strip: a page-tab list
// with one page tab per caption, in caption order. Each tab gives its spoken
// name (its caption unless the container was given another, followed by its
// description when it has one) as its name, says whether it is the selected
// (and the focused) one, tells where it is painted, and selects itself
// through its press action. The strip announces changes of the current tab
// itself (see MultiRowTabStrip); these interfaces only answer questions,
// from the container's live state. The stack that holds the pages says
// nothing of its own.

// Makes QAccessible build these interfaces for every tab strip; safe to call
// more than once.
void installMultiRowTabAccessibility();
