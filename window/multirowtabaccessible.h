#pragma once

// What a screen reader sees of MultiRowTabWidget's strip: a page-tab list
// with one page tab per caption, in caption order. Each tab gives its caption
// as its name, says whether it is the selected (and the focused) one, tells
// where it is painted, and selects itself through its press action. The
// strip announces changes of the current tab itself (see MultiRowTabStrip);
// these interfaces only answer questions, from the container's live state.

class QAccessibleEvent;

// Makes QAccessible build these interfaces for every tab strip; safe to call
// more than once.
void installMultiRowTabAccessibility();

// Hands an event about a tab strip to QAccessible, which passes it on only
// while a platform bridge is active (a screen reader is listening), and to
// the listener, if one is set. A handler installed with
// QAccessible::installUpdateHandler hears nothing on a platform without a
// bridge, such as the offscreen one; the listener hears every event the
// strips send, wherever they run.
void sendTabStripEvent(QAccessibleEvent *event);

using TabStripEventListener = void (*)(QAccessibleEvent *event);
// Returns the listener it replaces; nullptr for none.
TabStripEventListener setTabStripEventListener(TabStripEventListener listener);
