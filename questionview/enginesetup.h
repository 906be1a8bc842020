#pragma once

// Readies the web engine for the question view, before the application
// object exists (Program::prepare does, for the program, its tests and its
// benchmarks). The engine shares the application's GL contexts, and argc and
// argv gain the engine's switches that keep the page off the network; give
// the changed argc and argv to the application object. Nothing here needs
// the engine's libraries, which the program opens only with the view.

void prepareWebEngine(int &argc, char **&argv);
