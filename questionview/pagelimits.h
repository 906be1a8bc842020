#pragma once

// What the paper's page may not use, taken away before its own scripts run,
// in every frame of it. Storage in the program's own process, which grows
// with whatever a page puts there (IndexedDB and the cache storage held
// over a gigabyte each, the blobs a page makes two): IndexedDB, the cache
// storage and workers (each with Blob and IndexedDB of its own) are gone;
// the Blob and File constructors share 64 MB in all; every other way of
// making a blob (a response's, a request's, a canvas's, a recorder's, a
// request's response as one) is gone. And the clipboard, which is the
// student's: copy, cut and paste by script are refused, and the student's
// own Ctrl+C of the paper's text copies that text, which no listener of the
// page's sees or changes (nor what the student pastes). The page's scripts
// cannot put any of it back: the properties are fixed, and the guard runs
// in the program's own world.

#include <QList>
#include <QWebEngineScript>

QList<QWebEngineScript> pageLimitsScripts();
