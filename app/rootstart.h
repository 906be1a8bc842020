#pragma once

// Chromium, under the question view, will not run as root with its sandbox
// on: it ends the process after the window has flashed up black, with a
// line of its own that says nothing of this program. The program asks
// first, before any window, and a student or a school's support is told in
// one line what to do instead.

#include <QProcessEnvironment>

// Whether the web engine would refuse to start: run as root (root), with
// neither of the engine's ways of turning its sandbox off set in
// environment (QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox among
// QTWEBENGINE_CHROMIUM_FLAGS).
bool sandboxRefusesRoot(bool root, const QProcessEnvironment &environment);

// The one line, in Japanese and in English, that says why and what to do.
extern const char RootRefusal[];

// The exit status of a program that refused to start so.
inline constexpr int RootRefusalStatus = 2;
