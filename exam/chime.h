#pragma once

// The time-up chime as the exam logic rings it: at 0:00, and whenever the
// question paper's script asks. The window's sound player is one; tests
// count the rings. A chime that cannot sound leaves the exam silent and
// changes nothing else, so nothing comes back from ringing it.

class Chime
{
public:
    virtual ~Chime() = default;

    // Plays the chime from its first sample, cutting short a ring still
    // sounding; returns at once.
    virtual void play() = 0;
};
