#pragma once

// Readies the web engine for the question view, before the application
// object exists (Program::prepare does, for the program, its tests and its
// benchmarks): the engine shares the application's GL contexts, and builds
// the page's accessibility tree for a screen reader. Nothing here needs the
// engine's libraries, which the program opens only with the view.

void prepareWebEngine();
