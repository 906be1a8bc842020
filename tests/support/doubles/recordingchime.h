#pragma once

// The chime as the logic tests hear it: how many times it was rung.

#include "chime.h"

class RecordingChime : public Chime
{
public:
    void play() override { ++rings; }

    int rings = 0;
};
